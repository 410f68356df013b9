<!-- The glow where a spike of the shrinking battle range will rise. -->
<effect out="page/battle/animation/tx_diCiShangMianDeGuang.csb" kind="timeline" w="60" h="60">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="60" h="60"/>
  <glow node="glow" len="40" low="90" high="230" grow="1.2"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
