<?xml version="1.0" encoding="UTF-8"?>
<!-- Barrier codes: the Barrier layer. Tile n is Barrier n. -->
<tileset version="1.8" tiledversion="1.8.2" name="barrier" tilewidth="64" tileheight="32" tilecount="256" columns="16">
 <image source="images/barrier.png" width="1024" height="512"/>
 <tile id="1">
  <properties>
   <property name="meaning" value="solid"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="meaning" value="solid (a corner wall)"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="meaning" value="passable only for movers that ignore terrain"/>
  </properties>
 </tile>
</tileset>
