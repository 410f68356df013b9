<!-- The bomberman goes off. -->
<effect out="page/battle/units/tx_huaZhaDanRenBaoZha.csb" kind="armature" w="260" h="260">
  <sprite name="blast" at="center" image="page/battle/units/unit_blast.png" w="240" h="240"/>
  <pop node="blast" len="8" over="1.3"/>
  <fade node="blast" from="14" len="10" to="0"/>
  <burst image="page/battle/units/unit_dust.png" from="2" len="22" count="10" radius="140"/>
  <burst image="fx/mote.png" len="16" count="12" radius="120"/>
  <clip name="play" from="0" to="25" loop="0"/>
</effect>
