<?xml version="1.0" encoding="UTF-8"?>
<!-- Tile codes: the Tile_Code layer. Tile n is Tile_Code n. -->
<tileset version="1.8" tiledversion="1.8.2" name="tile_codes" tilewidth="64" tileheight="32" tilecount="256" columns="16">
 <image source="images/tile_codes.png" width="1024" height="512"/>
 <tile id="1">
  <properties>
   <property name="meaning" value="searchable object without a lid"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="meaning" value="container with a lid"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="meaning" value="searchable remains on the floor"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="meaning" value="searchable place"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="meaning" value="door"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="meaning" value="exit or fixture: walking into it (a blocked tile) runs its script"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="meaning" value="switch (Obj 65..68)"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="meaning" value="object with a text and a script"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="meaning" value="object with a text and a script"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="meaning" value="barrel"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="meaning" value="wall sconce"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="meaning" value="script runs when the player stands next to it"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="meaning" value="script runs when the player steps onto it"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="meaning" value="powder keg"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="meaning" value="well"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="meaning" value="archery target"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="meaning" value="special breakable (egg sack, distilling vessel, machine)"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="meaning" value="soft obstacle creatures avoid; light kind 2"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="meaning" value="custom large object (Obj 1000..1003, picture in Description2)"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="meaning" value="fire-sensitive object"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="meaning" value="light source kind 1"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="meaning" value="light source kind 3"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="meaning" value="light source kind 4"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="meaning" value="light source kind 2"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="meaning" value="light source kind 5"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="meaning" value="ambient sound: local_tavern.wav"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="meaning" value="ambient sound: local_temple.wav"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="meaning" value="ambient sound: local_gap_rumble.wav"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="meaning" value="ambient sound: local_echo_trickle.wav"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="meaning" value="ambient sound: local_stream.wav"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="meaning" value="ambient sound: local_river.wav"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="meaning" value="ambient sound: local_magick.wav"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="meaning" value="ambient sound: local_blacksmith.wav"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="meaning" value="ambient sound: local_swamp.wav"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="meaning" value="ambient sound: local_town.wav"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="meaning" value="ambient sound: local_waterfall.wav"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="meaning" value="ambient sound: local_grotto.wav"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="meaning" value="ambient sound: local_rift_wind.wav"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="meaning" value="ambient sound: local_waves.wav"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="meaning" value="ambient sound: local_techie1.wav"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="meaning" value="ambient sound: local_lava.wav"/>
  </properties>
 </tile>
 <tile id="46">
  <properties>
   <property name="meaning" value="ambient sound: local_campfire.wav"/>
  </properties>
 </tile>
 <tile id="47">
  <properties>
   <property name="meaning" value="ambient sound: local_begging.wav"/>
  </properties>
 </tile>
 <tile id="48">
  <properties>
   <property name="meaning" value="ambient sound: local_omentor.wav"/>
  </properties>
 </tile>
</tileset>
