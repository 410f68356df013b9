<effect out="page/guides/tx_huoDeWuJiangUiZiChui.csb" kind="timeline" w="600" h="200">
  <image name="word" style="lacquer" at="center" w="520" h="110">
    <text style="gold" at="center" w="500" h="90" size="38" text="Well blown! Your heroes fly."/>
  </image>
  <stamp node="word" from="0" len="12"/>
  <fade node="word" from="70" len="10" to="0"/>
  <clip name="animation_huoDeWuJiangChuiQiZi" from="0" to="79"/>
</effect>
