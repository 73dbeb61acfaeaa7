<?xml version="1.0" encoding="UTF-8"?>
<!-- Floors: the Base layer. Tile n is Base n + 1. -->
<tileset version="1.8" tiledversion="1.8.2" name="iso_base" tilewidth="64" tileheight="32" tilecount="128" columns="16">
 <image source="images/iso_base.png" width="1024" height="256"/>
</tileset>
