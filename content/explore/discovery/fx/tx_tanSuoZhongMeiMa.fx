<!-- Over a hero away exploring: his mark, bobbing gently. -->
<effect out="page/animation/discovery/tx_tanSuoZhongMeiMa.csb" kind="timeline" w="120" h="40">
  <sprite name="mark" at="center" image="page/animation/discovery/tsfrMeiMa.png"/>
  <track node="mark" prop="y"><key f="0" v="20"/><key f="20" v="24"/><key f="40" v="20"/></track>
  <clip name="animation_tanSuoZhongMeiMa" from="0" to="39" loop="1"/>
</effect>
