<!-- The hint of the hero the next levels bring: a soft ring of light behind his head. -->
<effect out="page/cardBattle/animation/tx_wuJiangShengJiJiangLiGuangQuan.csb" kind="timeline" w="110" h="110">
  <image name="ring" at="center" image="fx/ring.png" w="104" h="104" color="gold"/>
  <glow node="ring" len="40" low="90" high="230"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
