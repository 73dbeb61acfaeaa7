<?xml version="1.0" encoding="UTF-8"?>
<!-- Objects: the Obj layer, Obj 1..255. -->
<tileset version="1.8" tiledversion="1.8.2" name="iso_obj" tilewidth="64" tileheight="64" tilecount="256" columns="16">
 <image source="images/iso_obj.png" width="1024" height="1024"/>
</tileset>
