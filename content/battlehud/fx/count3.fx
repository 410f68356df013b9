<!-- The last seconds of a round: the number 3 pops up over the skill panel. -->
<effect out="page/battle/animation/tx_shuZiTiao3.csb" kind="armature" w="140" h="140">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="140" h="140"/>
  <text name="digit" style="title" at="center" w="120" h="110" size="90" text="3"/>
  <pop node="digit" len="10" over="1.4"/>
  <fade node="glow" from="10" len="26" start="255" to="0"/>
  <clip name="play" from="0" to="36"/>
</effect>
