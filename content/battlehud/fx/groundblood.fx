<!-- A hero struck by the range's spikes: a burst of red. -->
<effect out="page/battle/animation/tx_ciCiBiaoXue.csb" kind="timeline" w="160" h="160">
  <burst image="fx/mote_red.png" len="18" count="10" radius="70"/>
  <clip name="animation_biaoXue" from="0" to="18"/>
</effect>
