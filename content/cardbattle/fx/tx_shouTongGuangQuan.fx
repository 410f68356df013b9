<!-- The gold ring turning around the ingots of a stage's first clear. -->
<effect out="page/animation/tx_shouTongGuangQuan.csb" kind="timeline" w="140" h="140">
  <image name="glow" at="center" image="fx/glow.png" w="140" h="140"/>
  <image name="ring" at="center" image="fx/ring.png" w="124" h="124" color="gold"/>
  <glow node="glow" len="40" low="90" high="200"/>
  <spin node="ring" len="80" turns="1"/>
  <clip name="animation_shouTongGuangQuan" from="0" to="79" loop="1"/>
</effect>
