<!-- The capture mark of a stage's row: a steady gold ring once the hero is taken (animation_yiFuHuo), a
     red glow that beckons while he can still be captured (animation_keFuHuo). -->
<effect out="page/animation/tx_FuHuoUIteXiao.csb" kind="timeline" w="80" h="80">
  <sprite name="beckon" at="center" image="fx/glow_red.png" w="80" h="80"/>
  <sprite name="taken" at="center" image="fx/ring.png" w="76" h="76" color="gold"/>
  <track node="taken" prop="opacity"><key f="0" v="220"/><key f="20" v="170"/><key f="39" v="220"/><key f="40" v="0"/><key f="79" v="0"/></track>
  <track node="beckon" prop="opacity"><key f="0" v="0"/><key f="39" v="0"/><key f="40" v="90"/><key f="60" v="230"/><key f="79" v="90"/></track>
  <clip name="animation_yiFuHuo" from="0" to="39" loop="1"/>
  <clip name="animation_keFuHuo" from="40" to="79" loop="1"/>
</effect>
