<!-- The rosy shimmer around a concubine's portrait. -->
<effect out="page/animation/tx_aJiaoJieSha.csb" kind="timeline" w="280" h="280">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="280" h="280" opacity="150"/>
  <sprite name="p1" x="60" y="220" image="fx/petal.png"/>
  <glow node="glow" len="60" low="90" high="180"/>
  <float node="p1" len="60" rise="-120"/>
  <clip name="animation_aJiaoJieSha" from="0" to="59" loop="1"/>
</effect>
