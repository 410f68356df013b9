<!-- The ring under the hero whose turn it is: how far its range reaches. -->
<effect out="page/battle/animation/tx_wuJiangFaLiDiPan.csb" kind="timeline" w="318" h="318">
  <sprite name="ring" at="center" image="page/battle/general/tx_range.png" w="318" h="318"/>
  <spin node="ring" len="160" turns="1"/>
  <glow node="ring" len="80" low="150" high="255" grow="1.03"/>
  <clip name="animation_quan" from="0" to="159" loop="1"/>
</effect>
