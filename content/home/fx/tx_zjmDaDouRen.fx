<!-- The standard bearer in the town square, breathing and waving his banner. -->
<effect out="page/animation/home/tx_zjmDaDouRen.csb" kind="timeline" w="120" h="200">
  <sprite name="bearer" at="center" image="page/animation/home/zjm_bearer.png"/>
  <track node="bearer" prop="sy"><key f="0" v="1" ease="inout"/><key f="40" v="1.03" ease="inout"/><key f="79" v="1"/></track>
  <clip name="play" from="0" to="79" loop="1"/>
</effect>
