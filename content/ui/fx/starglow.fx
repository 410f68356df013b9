<!-- The warm light behind a newly gained hero's stars and behind reward lists. -->
<effect out="page/animation/tx_huoDeWuJiangBeiMianGuang.csb" kind="timeline" w="240" h="240">
  <sprite name="glow" at="center" image="fx/glow.png" w="240" h="240"/>
  <sprite name="ring" at="center" image="fx/ring.png" w="200" h="200" opacity="120"/>
  <glow node="glow" len="40"/>
  <spin node="ring" len="80" turns="1"/>
  <clip name="animation_huoDeWuJiangBeiMianGuang" from="0" to="79" loop="1"/>
</effect>
