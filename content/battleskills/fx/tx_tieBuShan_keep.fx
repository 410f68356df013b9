<!-- Iron Shirt holds: a gold ring pulses while the guard lasts. -->
<effect out="page/battle/skills/animate/tx_tieBuShan_keep.csb" kind="timeline" w="240" h="240">
  <sprite name="ring" at="center" image="fx/ring.png" w="170" h="170" opacity="150"/>
  <glow node="ring" len="40" low="90" high="200" grow="1.05"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
