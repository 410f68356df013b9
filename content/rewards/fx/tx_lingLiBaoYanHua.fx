<!-- The online gift is opened: sparks fly from the chest. -->
<effect out="page/animation/tx_lingLiBaoYanHua.csb" kind="timeline" w="220" h="220">
  <burst image="fx/mote.png" len="18" count="12" radius="100"/>
  <burst image="fx/mote_red.png" from="4" len="18" count="8" radius="80"/>
  <clip name="play" from="0" to="23" loop="0"/>
</effect>
