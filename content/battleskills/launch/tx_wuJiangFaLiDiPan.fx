<!-- The hero's aiming circle: touch inside it to place the push. -->
<effect out="page/battle/animation/tx_wuJiangFaLiDiPan.csb" kind="timeline" w="318" h="318">
  <sprite name="ring" at="center" image="fx/ring.png" w="318" h="318" opacity="200"/>
  <glow node="ring" len="40" low="120" high="230" grow="1.03"/>
  <clip name="animation_quan" from="0" to="39" loop="1"/>
</effect>
