<!-- The ring around a skill seal whose energy is full: a slow golden pulse. -->
<effect out="page/battle/animation/tx_zhuDongJiNengGuangQuan.csb" kind="timeline" w="170" h="170">
  <sprite name="glow" at="center" image="fx/glow.png" w="170" h="170" opacity="120"/>
  <sprite name="ring" at="center" image="fx/ring.png" w="160" h="160"/>
  <glow node="glow" len="40" low="80" high="200" grow="1.06"/>
  <glow node="ring" len="40" low="150" high="255" grow="1.04"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
