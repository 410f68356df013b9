<!-- The rounds left before the bomb falls: 2. -->
<effect out="page/battle/units/txwuYaZhaDanShuZi2.csb" kind="armature" w="120" h="120">
  <sprite name="seal" at="center" image="fx/skill_seal.png" w="110" h="110" color="#a32a22"/>
  <text name="digit" at="center" w="100" h="100" size="72" color="#f1e4c6" text="2"/>
  <pop node="seal" len="10"/>
  <pop node="digit" len="10" over="1.4"/>
  <clip name="play" from="0" to="11" loop="0"/>
</effect>
