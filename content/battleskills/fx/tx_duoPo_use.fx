<!-- Soul Snatch: a red ring turns once around the hero. -->
<effect out="page/battle/skills/animate/tx_duoPo_use.csb" kind="timeline" w="240" h="240">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="200" h="200" opacity="0"/>
  <sprite name="ring" at="center" image="fx/ring.png" w="180" h="180" opacity="0"/>
  <flash node="glow" len="20" peak="200"/>
  <pop node="ring" len="10" over="1.25"/>
  <spin node="ring" len="24" turns="1"/>
  <fade node="ring" from="14" len="10" start="255" to="0"/>
  <clip name="play" from="0" to="23" loop="0"/>
</effect>
