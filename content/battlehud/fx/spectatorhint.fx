<!-- The first time a player watches a ranked room: how to look around the field. -->
<effect out="page/battle/animation/tx_xsydGQKFhuaDongShouSuoFangZhanChang.csb" kind="timeline" w="720" h="1280">
  <panel name="shade" fill="1" color="ink" opacity="150"/>
  <image name="card" style="paper" at="center" w="600" h="300">
    <text style="title" at="top" dy="-50" w="520" h="56" text="Watching the battle"/>
    <text style="body" at="center" dy="-30" w="520" h="120" text="Drag with one finger to look around. Pinch with two to zoom."/>
    <text name="tap" style="caption" at="bottom" dy="36" w="520" h="40" align="center" text="Tap to go on"/>
  </image>
  <sprite name="finger" x="360" y="420" image="fx/glow.png" w="90" h="90"/>
  <pop node="card" len="12"/>
  <fade node="card/tap" len="1" start="0" to="0"/>
  <fade node="card/tap" from="30" len="10" start="0" to="255"/>
  <track node="finger" prop="x"><key f="0" v="360"/><key f="40" v="360"/><key f="60" v="250" ease="inout"/>
    <key f="90" v="470" ease="inout"/><key f="120" v="360"/></track>
  <clip name="animation_huaDongA" from="0" to="40"/>
  <clip name="animation_huaDongB" from="41" to="120" loop="1"/>
</effect>
