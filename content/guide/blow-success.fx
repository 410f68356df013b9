<effect out="page/guides/tx_xsydChuiQiKaiFangB.csb" kind="timeline" w="640" h="140">
  <image name="box" style="lacquer" at="center" w="620" h="120">
    <text style="gold" at="center" w="580" h="80" size="40" text="What a gale! The clouds part."/>
  </image>
  <stamp node="box" from="0" len="12"/>
  <glow node="box" from="20" len="40" low="210" high="255" grow="1.02"/>
  <clip name="animation_chuiQi2A" from="0" to="19"/>
  <clip name="animation_chuiQi2B" from="20" to="59" loop="1"/>
</effect>
