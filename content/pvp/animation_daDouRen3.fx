<!-- One of a room's six fighters on its card: a small warrior who sways with his blade raised. -->
<effect out="page/animation/animation_daDouRen3.csb" kind="timeline" w="40" h="56">
  <sprite name="man" at="center" image="page/general/pwsFighter.png" w="40" h="56"/>
  <track node="man" prop="y"><key f="0" v="28"/><key f="18" v="32" ease="inout"/><key f="36" v="28"/></track>
  <clip name="play" from="0" to="36" loop="1"/>
</effect>
