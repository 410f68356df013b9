<!-- The collision man marching behind his shield. -->
<effect out="page/battle/units/tx_chongZhuangBinZouLu.csb" kind="armature" w="140" h="170">
  <sprite name="man" at="center" image="page/battle/units/unit_rammer.png"/>
  <track node="man" prop="y"><key f="0" v="85"/><key f="8" v="91"/><key f="16" v="85"/></track>
  <clip name="play" from="0" to="16" loop="1"/>
</effect>
