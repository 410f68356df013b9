<!-- The light behind a hero on a gain screen: a glow and slowly turning rays. -->
<effect out="page/animation/tx_wuJiangBeiHouDeGuangQuan.csb" kind="timeline" w="300" h="300">
  <sprite name="glow" at="center" image="fx/glow.png" w="300" h="300"/>
  <sprite name="ring" at="center" image="fx/rays.png" w="300" h="300" opacity="150"/>
  <glow node="glow" len="40" low="140"/>
  <spin node="ring" len="80" turns="1"/>
  <clip name="animation_wuJiangBeiHouDeGuangQuan" from="0" to="79" loop="1"/>
</effect>
