<!-- Sparks drift down before the recruited hero. -->
<effect out="page/animation/tx_zhaoMuC.csb" kind="armature" w="600" h="600">
  <burst image="fx/mote.png" len="30" count="10" radius="260"/>
  <burst image="fx/mote_red.png" from="15" len="30" count="8" radius="220"/>
  <clip name="play" from="0" to="44" loop="1"/>
</effect>
