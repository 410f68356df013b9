<!-- A blood-battle gate already passed: a soft jade glow behind its mark. -->
<effect out="page/animation/tx_yiWanChengZiGuang.csb" kind="timeline" w="96" h="96">
  <sprite name="glow" at="center" image="fx/glow_jade.png" w="96" h="96"/>
  <sprite name="mark" at="center" image="page/tyAN2.png" w="56" h="56"/>
  <glow node="glow" len="40" low="120" high="230" grow="1.1"/>
  <clip name="animation_yiWanCheng" from="0" to="39" loop="1"/>
</effect>
