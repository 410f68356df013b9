<!-- The sun of the energy pick-up, turning. -->
<effect out="page/battle/animation/tx_taiYangZhuan.csb" kind="timeline" w="180" h="180">
  <sprite name="glow" at="center" image="fx/glow.png" w="180" h="180"/>
  <sprite name="sun" at="center" image="page/battle/general/tempTaiYang.png" w="130" h="130"/>
  <spin node="sun" len="80" turns="1"/>
  <clip name="play" from="0" to="79" loop="1"/>
</effect>
