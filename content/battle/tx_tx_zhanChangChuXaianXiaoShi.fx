<!-- A hero thrown off the field vanishes in a puff of ink and comes back in another. -->
<effect out="page/battle/animation/tx_tx_zhanChangChuXaianXiaoShi.csb" kind="timeline" w="220" h="220">
  <sprite name="puff" at="center" image="page/battle/general/tx_puff.png" w="220" h="220" opacity="0"/>
  <pop node="puff" from="0" len="10" over="1.3"/>
  <fade node="puff" from="0" len="4" start="0" to="230"/>
  <fade node="puff" from="10" len="10" to="0"/>
  <pop node="puff" from="24" len="10" over="1.2"/>
  <fade node="puff" from="24" len="4" start="0" to="230"/>
  <fade node="puff" from="34" len="10" to="0"/>
  <clip name="animation_xiaoShi" from="0" to="19"/>
  <clip name="animation_chuXian" from="24" to="43"/>
</effect>
