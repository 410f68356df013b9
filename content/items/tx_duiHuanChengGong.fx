<!-- An exchange went through: a gold burst and a stamp. -->
<effect out="page/animation/tx_duiHuanChengGong.csb" kind="timeline" w="300" h="300">
  <sprite name="glow" at="center" image="fx/glow.png"/>
  <sprite name="seal" at="center" image="ui/seal_reward.png"/>
  <glow node="glow" len="30"/>
  <stamp node="seal" len="10"/>
  <burst image="fx/mote.png" from="4" len="18" count="10" radius="130"/>
  <clip name="animation_gouMaiChengGong" from="0" to="29"/>
</effect>
