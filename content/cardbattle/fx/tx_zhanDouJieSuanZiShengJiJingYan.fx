<!-- Beside a hero's head on the victory page: experience rising, or the word for a new level. -->
<effect out="page/animation/tx_zhanDouJieSuanZiShengJiJingYan.csb" kind="timeline" w="120" h="80">
  <image name="mote" at="center" image="fx/mote.png" w="40" h="40" opacity="0"/>
  <text name="up" style="gold" at="center" w="110" h="36" size="24" text="Level up!" opacity="0"/>
  <track node="mote" prop="opacity"><key f="0" v="0"/><key f="8" v="255"/><key f="36" v="255"/><key f="45" v="0"/></track>
  <track node="mote" prop="y"><key f="0" v="20" ease="out"/><key f="45" v="70"/></track>
  <track node="up" prop="opacity"><key f="0" v="0"/><key f="100" v="0"/><key f="106" v="255"/><key f="136" v="255"/><key f="145" v="0"/></track>
  <track node="up" prop="y"><key f="100" v="20" ease="out"/><key f="145" v="64"/></track>
  <clip name="animation_exp" from="0" to="45"/>
  <clip name="animation_up" from="100" to="145"/>
</effect>
