<!-- The lights of the ranked-room circle. -->
<effect out="page/battle/animation/tx_chuJiangDianGuang.csb" kind="timeline" w="90" h="90">
  <sprite name="glow" at="center" image="fx/glow.png" w="90" h="90"/>
  <glow node="glow" len="60" low="110" high="240" grow="1.1"/>
  <clip name="play" from="0" to="59" loop="1"/>
</effect>
