<!-- A star advance, the sparks that rain over the whole show. -->
<effect out="page/animation/tx_shengXingY.csb" kind="armature" w="600" h="600">
  <burst image="fx/mote.png" len="30" count="24" radius="300" size="1.1"/>
  <burst image="fx/mote.png" from="14" len="30" count="16" radius="220" size="0.9"/>
  <clip name="play" from="0" to="44" loop="0"/>
</effect>
