<!-- A telling hit: red sparks fly off the struck hero. -->
<effect out="page/battle/animation/txBXa.csb" kind="armature" w="200" h="200">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="160" h="160" opacity="0"/>
  <flash node="glow" len="10" peak="220"/>
  <slash image="fx/slash.png" len="10" angle="0" size="0.6"/>
  <burst image="fx/mote_red.png" len="14" count="8" radius="80"/>
  <clip name="play" from="0" to="15"/>
</effect>
