<!-- A red arrow bobbing over the hero whose turn it is. -->
<effect out="page/battle/animation/tx_jianTouHong.csb" kind="armature" w="64" h="80">
  <sprite name="arrow" at="center" image="fx/launch_redArrow.png"/>
  <track node="arrow" prop="y"><key f="0" v="40" ease="inout"/><key f="15" v="28" ease="inout"/><key f="29" v="40"/></track>
  <clip name="play" from="0" to="29" loop="1"/>
</effect>
