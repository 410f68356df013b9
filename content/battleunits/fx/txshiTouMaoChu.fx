<!-- A boulder appears at the top of the field. -->
<effect out="page/battle/units/txshiTouMaoChu.csb" kind="armature" w="140" h="140">
  <sprite name="stone" at="center" image="page/battle/units/unit_stone.png"/>
  <pop node="stone" len="10"/>
  <clip name="play" from="0" to="11" loop="0"/>
</effect>
