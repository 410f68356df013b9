<!-- The aiming disc: where the pull starts. -->
<effect out="page/battle/animation/txDPdd.csb" kind="timeline" w="96" h="96">
  <sprite name="disc" at="center" image="page/battle/general/tx_aimDisc.png" w="96" h="96"/>
  <glow node="disc" len="40" low="170" high="255" grow="1.1"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
