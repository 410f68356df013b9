<!-- A ring that pulses once where the player should tap to take the gifts. -->
<effect out="page/animation/tx_dianJiRenWu.csb" kind="timeline" w="160" h="160">
  <sprite name="ring" at="center" image="fx/tap_ring.png"/>
  <pop node="ring" len="10" over="1.25"/>
  <fade node="ring" from="24" len="16" to="0"/>
  <clip name="animation_dianJiRenWu" from="0" to="40" loop="0"/>
</effect>
