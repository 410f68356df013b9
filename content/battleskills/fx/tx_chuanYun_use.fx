<!-- Piercing Cloud: two gold strokes cut the air around the hero. -->
<effect out="page/battle/skills/animate/tx_chuanYun_use.csb" kind="timeline" w="260" h="260">
  <sprite name="glow" at="center" image="fx/glow.png" w="220" h="220" opacity="0"/>
  <flash node="glow" len="14" peak="220"/>
  <slash image="fx/slash.png" from="2" len="12" angle="-30" size="0.9"/>
  <slash image="fx/slash.png" from="8" len="12" angle="30" size="0.7"/>
  <burst image="fx/mote.png" from="6" len="14" count="8" radius="110"/>
  <clip name="play" from="0" to="21" loop="0"/>
</effect>
