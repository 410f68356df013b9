<!-- The last seconds of a round: the number 2 drops onto a lacquer medallion over the skill panel,
     with a red pulse behind it. -->
<effect out="page/battle/animation/tx_shuZiTiao2.csb" kind="armature" w="150" h="150">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="150" h="150"/>
  <sprite name="disc" at="center" image="page/battle/general/hud_countdown.png" w="124" h="124"/>
  <text name="digit" at="center" dy="2" w="100" h="100" size="80" color="gold" outline="ink,4" text="2"/>
  <pop node="disc" len="8" over="1.15"/>
  <stamp node="digit" len="10" big="2"/>
  <fade node="glow" from="8" len="28" start="255" to="0"/>
  <clip name="play" from="0" to="36"/>
</effect>
