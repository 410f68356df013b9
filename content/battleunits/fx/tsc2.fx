<!-- An explosion on the ground. -->
<effect out="page/battle/units/tsc2.csb" kind="armature" w="200" h="200">
  <sprite name="blast" at="center" image="page/battle/units/unit_blast.png"/>
  <pop node="blast" len="8" over="1.25"/>
  <fade node="blast" from="14" len="10" to="0"/>
  <burst image="page/battle/units/unit_dust.png" from="2" len="20" count="8" radius="110"/>
  <clip name="play" from="0" to="23" loop="0"/>
</effect>
