<!-- The boulder breaks apart. -->
<effect out="page/battle/units/tx_gunShiPoSui.csb" kind="timeline" w="200" h="200">
  <sprite name="stone" at="center" image="page/battle/units/unit_stone.png"/>
  <shake node="stone" len="6" amp="6"/>
  <fade node="stone" from="6" len="8" to="0"/>
  <burst image="page/battle/units/unit_shard.png" from="4" len="20" count="8" radius="120"/>
  <burst image="page/battle/units/unit_dust.png" from="4" len="22" count="6" radius="80"/>
  <clip name="animation_shiTouPoSui" from="0" to="25" loop="0"/>
</effect>
