<!-- Peerless Frenzy: the hero strikes out of the smoke behind the foe. -->
<effect out="page/battle/skills/animate/tx_wuShuang_appear.csb" kind="timeline" w="240" h="240">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="220" h="220" opacity="0"/>
  <flash node="glow" len="14" peak="255"/>
  <slash image="fx/slash.png" from="2" len="12" angle="-40" size="1"/>
  <burst image="fx/mote_red.png" from="2" len="14" count="10" radius="110"/>
  <clip name="play" from="0" to="17" loop="0"/>
</effect>
