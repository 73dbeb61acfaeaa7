<?xml version="1.0" encoding="UTF-8"?>
<!-- Object decals: the Obj_Decal layer (only the first 255 fit the map file). -->
<tileset version="1.8" tiledversion="1.8.2" name="iso_objdecals" tilewidth="64" tileheight="96" tilecount="160" columns="16">
 <image source="images/iso_objdecals.png" width="1024" height="960"/>
</tileset>
