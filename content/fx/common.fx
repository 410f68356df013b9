<!-- A gold burst with a stamp in its middle: the reward moment. -->
<effect out="page/animation/tx_reward.csb" kind="armature" w="300" h="300">
  <sprite name="glow" at="center" image="fx/glow.png"/>
  <sprite name="seal" at="center" image="ui/seal_reward.png"/>
  <glow node="glow" len="40"/>
  <stamp node="seal" len="10"/>
  <burst image="fx/mote.png" from="4" len="18" count="10" radius="130"/>
  <event f="8" name="landed"/>
</effect>
