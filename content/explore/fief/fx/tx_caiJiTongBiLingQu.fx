<!-- The coffer is emptied: copper bursts out and a glow rises. -->
<effect out="page/animation/tx_caiJiTongBiLingQu.csb" kind="timeline" w="400" h="400">
  <sprite name="glow" at="center" image="fx/glow.png"/>
  <sprite name="coin" at="center" image="page/general/djJB.png" w="120" h="120"/>
  <pop node="coin" len="10" over="1.4"/>
  <glow node="glow" len="30"/>
  <burst image="page/general/djJB.png" from="4" len="26" count="14" radius="190" size="0.5"/>
  <fade node="coin" from="24" len="10" to="0"/>
  <fade node="glow" from="24" len="10" to="0"/>
  <clip name="animation_shouJiTongBi" from="0" to="34"/>
</effect>
