<!-- Undying: gold light rises. -->
<effect out="page/battle/skills/animate/tx_buMie_glow.csb" kind="armature" w="220" h="260">
  <sprite name="glow" at="center" image="fx/glow.png" w="200" h="200" opacity="0"/>
  <flash node="glow" len="24" peak="220"/>
  <burst image="fx/mote.png" from="2" len="22" count="12" radius="90"/>
  <clip name="play" from="0" to="25" loop="0"/>
</effect>
