#!/bin/sh
# Fails when game code outside src/platform includes a platform library header.
src="$1/src"
hits=$(grep -rnE '#include *[<"](SDL|GL/|epoxy/|AL/|minizip/|unzip\.h|zip\.h|zipconf|ft2build|freetype|png\.h|pngconf|vorbis/|ogg/)' \
       "$src" --include='*.cpp' --include='*.hpp' --include='*.h' | grep -v "^$src/platform/")
if [ -n "$hits" ]; then
  echo "platform headers included outside src/platform:"
  echo "$hits"
  exit 1
fi
echo "platform seam intact"
