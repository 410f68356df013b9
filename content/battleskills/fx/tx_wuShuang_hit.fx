<!-- Peerless Frenzy lands: red sparks on the foe. -->
<effect out="page/battle/skills/animate/tx_wuShuang_hit.csb" kind="timeline" w="220" h="220">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="200" h="200" opacity="0"/>
  <sprite name="ring" at="center" image="fx/ring.png" w="120" h="120" opacity="0"/>
  <flash node="glow" len="12" peak="230"/>
  <pop node="ring" len="8" over="1.4"/>
  <fade node="ring" from="6" len="10" start="255" to="0"/>
  <burst image="fx/mote_red.png" from="1" len="14" count="10" radius="100"/>
  <clip name="play" from="0" to="17" loop="0"/>
</effect>
