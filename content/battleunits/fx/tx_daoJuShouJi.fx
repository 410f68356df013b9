<!-- A unit struck by a hero: a white-gold flash. -->
<effect out="page/battle/units/tx_daoJuShouJi.csb" kind="armature" w="160" h="160">
  <sprite name="flash" at="center" image="page/battle/units/unit_flash.png" w="110" h="110" opacity="0"/>
  <flash node="flash" len="12"/>
  <burst image="fx/mote.png" len="14" count="8" radius="80"/>
  <clip name="play" from="0" to="15" loop="0"/>
</effect>
