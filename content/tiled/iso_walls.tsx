<?xml version="1.0" encoding="UTF-8"?>
<!-- Walls: the Obj layer, Obj 256..415. -->
<tileset version="1.8" tiledversion="1.8.2" name="iso_walls" tilewidth="64" tileheight="96" tilecount="160" columns="16">
 <image source="images/iso_walls.png" width="1024" height="960"/>
</tileset>
