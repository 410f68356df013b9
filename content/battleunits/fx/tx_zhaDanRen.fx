<!-- The bomberman walking, his fuse spitting sparks. -->
<effect out="page/battle/units/tx_zhaDanRen.csb" kind="armature" w="130" h="160">
  <sprite name="man" at="center" image="page/battle/units/unit_bomber.png"/>
  <sprite name="spark" at="center" dx="45" dy="54" image="fx/glow.png" w="30" h="30"/>
  <track node="man" prop="y"><key f="0" v="80"/><key f="6" v="86"/><key f="12" v="80"/></track>
  <track node="man" prop="rot"><key f="0" v="-4"/><key f="6" v="4"/><key f="12" v="-4"/></track>
  <blink node="spark" len="12" times="3"/>
  <clip name="play" from="0" to="12" loop="1"/>
</effect>
