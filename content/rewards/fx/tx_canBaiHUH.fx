<!-- A day is signed: gold motes burst from the cell. -->
<effect out="page/animation/tx_canBaiHUH.csb" kind="timeline" w="200" h="200">
  <sprite name="flash" at="center" image="fx/glow.png" w="180" h="180"/>
  <flash node="flash" len="14"/>
  <burst image="fx/mote.png" from="2" len="20" count="10" radius="110"/>
</effect>
