<?xml version="1.0" encoding="UTF-8"?>
<!-- Custom large objects: the Obj layer, Obj 1000..1003; the picture is named by the tile's object (Description2). -->
<tileset version="1.8" tiledversion="1.8.2" name="large_objects" tilewidth="64" tileheight="32" tilecount="4" columns="4">
 <image source="images/large_objects.png" width="256" height="32"/>
</tileset>
