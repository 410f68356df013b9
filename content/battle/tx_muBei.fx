<!-- A fallen hero's tombstone: it drops onto the field, shakes with the thud, then fades (one movement). -->
<effect out="page/battle/animation/tx_muBei.csb" kind="armature" w="160" h="200">
  <sprite name="stone" at="center" image="page/battle/animation/tx_muBeiStone.png" w="140" h="180"/>
  <stamp node="stone" len="10" big="1.8"/>
  <shake node="stone" from="10" len="10" amp="6"/>
  <fade node="stone" from="40" len="14" to="0"/>
  <clip name="play" from="0" to="53"/>
</effect>
