<!-- A shell in flight, turning. -->
<effect out="page/battle/units/tx_jiaNongPaoZhaDanA.csb" kind="armature" w="64" h="64">
  <sprite name="shell" at="center" image="page/battle/units/unit_shell.png"/>
  <spin node="shell" len="20" turns="1"/>
  <clip name="play" from="0" to="19" loop="1"/>
</effect>
