<!-- The drag hint on the pointer: a mark that slides back along the pull. -->
<effect out="page/battle/animation/tx_huaDongAnNiu.csb" kind="armature" w="90" h="140">
  <sprite name="mark" at="top" image="fx/tap_ring.png" w="60" h="60"/>
  <track node="mark" prop="y"><key f="0" v="110" ease="inout"/><key f="30" v="40" ease="inout"/><key f="39" v="110"/></track>
  <fade node="mark" from="24" len="14" start="255" to="0"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
