# Stamp files mark finished build steps. Ninja makes the folders of a step's
# outputs itself, Makefiles do not: the folder is made here, once, so every
# generator can build from scratch.
set(KAEL3_STAMPS "${CMAKE_BINARY_DIR}/stamps")
file(MAKE_DIRECTORY "${KAEL3_STAMPS}")

# Producers of pack members register a target and the stamp file it writes;
# the pack is rebuilt when any stamp changes.
function(kael3_pack_input target stamp)
  set_property(GLOBAL APPEND PROPERTY KAEL3_PACK_TARGETS "${target}")
  set_property(GLOBAL APPEND PROPERTY KAEL3_PACK_STAMPS "${stamp}")
endfunction()
