<!-- The light that circles a token of the grand summons. -->
<effect out="page/animation/tx_jiuGuanZhiPaiBxiao.csb" kind="timeline" w="120" h="120">
  <sprite name="glow" at="center" image="fx/glow.png" w="110" h="110"/>
  <sprite name="token" at="center" image="page/general/daoJu/dj_dianJiangM.png" w="64" h="64"/>
  <glow node="glow" len="40" low="90" high="220" grow="1.15"/>
  <clip name="animation_zhiPaiBxiao" from="0" to="39" loop="1"/>
</effect>
