<!-- A training is collected: a golden ring opens, the finished seal stamps down, motes fly. -->
<effect out="page/animation/tx_lianGongChengGong.csb" kind="timeline" w="400" h="400">
  <sprite name="glow" at="center" image="fx/glow.png"/>
  <sprite name="ring" at="center" image="fx/ring.png"/>
  <sprite name="seal" at="center" image="page/general/lgcWanCheng.png"/>
  <glow node="glow" len="40"/>
  <pop node="ring" len="14" over="1.5"/>
  <fade node="ring" from="14" len="16" to="0"/>
  <stamp node="seal" from="6" len="12"/>
  <burst image="fx/mote.png" from="8" len="24" count="14" radius="170"/>
  <fade node="seal" from="44" len="10" to="0"/>
  <fade node="glow" from="44" len="10" to="0"/>
  <clip name="animation_lianGongChengGong" from="0" to="54"/>
</effect>
