<!-- The investment panel's tip: a heap of copper that glows and hops. -->
<effect out="page/animation/discovery/tx_tsTouZiTiShi.csb" kind="armature" w="180" h="150">
  <sprite name="glow" at="center" image="fx/glow.png" w="180" h="180"/>
  <sprite name="coins" at="center" image="page/animation/discovery/tsTouZiTongBi.png"/>
  <glow node="glow" len="40"/>
  <track node="coins" prop="y"><key f="0" v="75"/><key f="8" v="85" ease="out"/><key f="16" v="75"/><key f="40" v="75"/></track>
  <burst image="fx/mote.png" from="10" len="20" count="6" radius="70"/>
  <clip name="animation_touZi" from="0" to="39" loop="1"/>
</effect>
