<!-- The boulder rolling down the field. -->
<effect out="page/battle/units/tx_gunShiTou.csb" kind="timeline" w="140" h="140">
  <sprite name="stone" at="center" image="page/battle/units/unit_stone.png"/>
  <spin node="stone" len="180" turns="-6"/>
  <clip name="roll" from="0" to="180" loop="1"/>
</effect>
