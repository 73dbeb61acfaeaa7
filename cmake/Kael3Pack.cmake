# Producers of pack members register a target and the stamp file it writes;
# the pack is rebuilt when any stamp changes.
function(kael3_pack_input target stamp)
  set_property(GLOBAL APPEND PROPERTY KAEL3_PACK_TARGETS "${target}")
  set_property(GLOBAL APPEND PROPERTY KAEL3_PACK_STAMPS "${stamp}")
endfunction()
