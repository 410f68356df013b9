<!-- The lock over a closed building: it glints now and then. -->
<effect out="page/animation/home/tx_zjmSuoDeTeXiao.csb" kind="timeline" w="80" h="90">
  <sprite name="lock" at="center" image="page/animation/home/zjm_lock.png"/>
  <sprite name="shine" at="center" image="fx/glow.png" w="90" h="90" opacity="0"/>
  <flash node="shine" from="40" len="14" peak="180"/>
  <clip name="play" from="0" to="79" loop="1"/>
</effect>
