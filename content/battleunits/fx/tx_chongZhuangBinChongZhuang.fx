<!-- The collision man charges: a shove, a crash, dust. -->
<effect out="page/battle/units/tx_chongZhuangBinChongZhuang.csb" kind="armature" w="200" h="190">
  <sprite name="man" at="center" image="page/battle/units/unit_rammer.png"/>
  <sprite name="hit" at="right" dx="-20" image="page/battle/units/unit_flash.png" w="80" h="80" opacity="0"/>
  <shake node="man" len="14" amp="8" times="5"/>
  <flash node="hit" len="10"/>
  <burst image="page/battle/units/unit_dust.png" from="2" len="16" count="6" radius="90"/>
  <clip name="play" from="0" to="19" loop="0"/>
</effect>
