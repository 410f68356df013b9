<effect out="page/guides/tx_xsydChuiQiKaiFangC.csb" kind="timeline" w="640" h="140">
  <image name="box" style="lacquer" at="center" w="620" h="120">
    <text style="title" at="center" w="580" h="80" text="Not a breath. We ride on!"/>
  </image>
  <pop node="box" from="0" len="12"/>
  <glow node="box" from="20" len="40" low="210" high="255" grow="1.02"/>
  <clip name="animation_jinRuPaiWeiSaiA" from="0" to="19"/>
  <clip name="animation_jinRuPaiWeiSaiB" from="20" to="59" loop="1"/>
</effect>
