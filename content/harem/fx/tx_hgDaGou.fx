<!-- The tick beside the way the lord is thinking of. -->
<effect out="page/harem/animation/tx_hgDaGou.csb" kind="timeline" w="70" h="60">
  <sprite name="tick" at="center" image="page/harem/animation/tick.png" w="56" h="48"/>
  <glow node="tick" len="40" low="170" high="255" grow="1.12"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
