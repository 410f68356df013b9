<!-- The light that circles a token of the small summons. -->
<effect out="page/animation/tx_jiuGuanZhiPaiAxiao.csb" kind="timeline" w="120" h="120">
  <sprite name="glow" at="center" image="fx/glow.png" w="110" h="110"/>
  <sprite name="token" at="center" image="page/general/daoJu/dj_dianJiangS.png" w="64" h="64"/>
  <glow node="glow" len="40" low="90" high="220" grow="1.15"/>
  <clip name="animation_zhiPaiAxiao" from="0" to="39" loop="1"/>
</effect>
