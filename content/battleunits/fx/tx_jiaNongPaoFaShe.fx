<!-- The turret fires: recoil, a muzzle flame and smoke. -->
<effect out="page/battle/units/tx_jiaNongPaoFaShe.csb" kind="armature" w="180" h="200">
  <sprite name="gun" at="center" dy="-20" image="page/battle/units/unit_turret.png"/>
  <sprite name="flame" at="center" dy="62" image="page/battle/units/unit_flash.png" w="90" h="90" opacity="0"/>
  <shake node="gun" len="10" amp="5"/>
  <flash node="flame" from="2" len="10"/>
  <burst image="page/battle/units/unit_dust.png" from="3" len="14" count="6" radius="70"/>
  <clip name="play" from="0" to="17" loop="0"/>
</effect>
