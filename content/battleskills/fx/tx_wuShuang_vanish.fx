<!-- Peerless Frenzy: the hero vanishes in red smoke. -->
<effect out="page/battle/skills/animate/tx_wuShuang_vanish.csb" kind="timeline" w="240" h="240">
  <sprite name="smoke" at="center" image="fx/cloud.png" w="200" h="140" opacity="0"/>
  <sprite name="glow" at="center" image="fx/glow_red.png" w="200" h="200" opacity="0"/>
  <flash node="glow" len="12" peak="230"/>
  <pop node="smoke" len="10" over="1.3"/>
  <fade node="smoke" from="10" len="12" start="255" to="0"/>
  <clip name="play" from="0" to="21" loop="0"/>
</effect>
