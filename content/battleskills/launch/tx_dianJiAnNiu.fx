<!-- The tap hint on the pointer: a ring that pulses where the player may tap. -->
<effect out="page/battle/animation/tx_dianJiAnNiu.csb" kind="armature" w="90" h="90">
  <sprite name="ring" at="center" image="fx/tap_ring.png" w="80" h="80"/>
  <glow node="ring" len="30" low="120" high="255" grow="1.15"/>
  <clip name="play" from="0" to="29" loop="1"/>
</effect>
