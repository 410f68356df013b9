<!-- The danger circle on the ground. -->
<effect out="page/battle/units/tx_zhaDanQuan.csb" kind="armature" w="200" h="200">
  <sprite name="ring" at="center" image="page/battle/units/unit_ring.png"/>
  <glow node="ring" len="30" low="150" high="255" grow="1.05"/>
  <clip name="play" from="0" to="29" loop="1"/>
</effect>
