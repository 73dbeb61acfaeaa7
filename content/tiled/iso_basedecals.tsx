<?xml version="1.0" encoding="UTF-8"?>
<!-- Floor decals: the Base_Decal layer (only the first 255 fit the map file). -->
<tileset version="1.8" tiledversion="1.8.2" name="iso_basedecals" tilewidth="64" tileheight="32" tilecount="512" columns="16">
 <image source="images/iso_basedecals.png" width="1024" height="1024"/>
</tileset>
