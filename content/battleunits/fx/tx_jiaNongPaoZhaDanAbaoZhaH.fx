<!-- A shell swiped away bursts in the air. -->
<effect out="page/battle/units/tx_jiaNongPaoZhaDanAbaoZhaH.csb" kind="armature" w="140" h="140">
  <sprite name="pop" at="center" image="page/battle/units/unit_blast_small.png" w="120" h="120"/>
  <pop node="pop" len="8" over="1.3"/>
  <fade node="pop" from="8" len="8" to="0"/>
  <burst image="fx/mote.png" len="14" count="10" radius="90"/>
  <clip name="play" from="0" to="15" loop="0"/>
</effect>
