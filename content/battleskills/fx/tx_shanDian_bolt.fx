<!-- Lightning: a bolt strikes the attacker. -->
<effect out="page/battle/skills/animate/tx_shanDian_bolt.csb" kind="armature" w="240" h="300">
  <sprite name="bolt" at="center" image="fx/skill_bolt.png" opacity="0"/>
  <stamp node="bolt" len="8" big="1.8"/>
  <blink node="bolt" from="8" len="12" times="3"/>
  <fade node="bolt" from="20" len="8" start="255" to="0"/>
  <clip name="play" from="0" to="27" loop="0"/>
</effect>
