<!-- The softer light behind a hero's attribute page. -->
<effect out="page/animation/tx_wuJiangShuXinHouDeGuang.csb" kind="timeline" w="300" h="300">
  <sprite name="glow" at="center" image="fx/glow_jade.png" w="300" h="300"/>
  <glow node="glow" len="60" low="110" high="220" grow="1.05"/>
  <clip name="animation_wuJiangShuXinHouDeGuang" from="0" to="59" loop="1"/>
</effect>
