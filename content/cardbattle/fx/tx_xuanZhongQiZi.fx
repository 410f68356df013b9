<!-- The pennant over the acting hero's card: it is planted, waves once, then stands glowing while the round
     runs. The first three clips are the player's side's (jade), the last three the enemy's (red). -->
<effect out="page/animation/tx_xuanZhongQiZi.csb" kind="timeline" w="96" h="110">
  <image name="halo" at="center" dx="30" dy="20" image="fx/glow.png" w="96" h="96" opacity="0"/>
  <image name="own" at="center" dx="30" dy="20" image="page/general/kp_flagOwn.png" w="64" h="88"/>
  <image name="foe" at="center" dx="30" dy="20" image="page/general/kp_flagFoe.png" w="64" h="88" opacity="0"/>
  <pop node="own" from="0" len="8" over="1.3"/>
  <shake node="own" from="10" len="10" amp="4" times="2"/>
  <glow node="halo" from="20" len="40" low="40" high="160"/>
  <fade node="own" from="59" len="1" start="255" to="0"/>
  <fade node="foe" from="59" len="1" start="0" to="255"/>
  <pop node="foe" from="60" len="8" over="1.3"/>
  <shake node="foe" from="70" len="10" amp="4" times="2"/>
  <glow node="halo" from="80" len="40" low="40" high="160"/>
  <clip name="animation_DFxuanZhongQiZi1" from="0" to="9"/>
  <clip name="animation_DFxuanZhongQiZi2" from="10" to="19"/>
  <clip name="animation_DFxuanZhongQiZi3" from="20" to="58" loop="1"/>
  <clip name="animation_WFxuanZhongQiZi1" from="60" to="69"/>
  <clip name="animation_WFxuanZhongQiZi2" from="70" to="79"/>
  <clip name="animation_WFxuanZhongQiZi3" from="80" to="119" loop="1"/>
</effect>
