<!-- The cart on the move: dust behind its wheels. -->
<effect out="page/battle/units/tx_baoChe.csb" kind="armature" w="300" h="200">
  <sprite name="d1" at="left" dx="20" dy="-60" image="page/battle/units/unit_dust.png"/>
  <sprite name="d2" at="left" dx="50" dy="-70" image="page/battle/units/unit_dust.png"/>
  <float node="d1" len="20" rise="30"/>
  <float node="d2" from="10" len="20" rise="30"/>
  <clip name="play" from="0" to="29" loop="1"/>
</effect>
