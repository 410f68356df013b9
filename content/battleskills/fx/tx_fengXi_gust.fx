<!-- Wind Raid: gusts sweep past. -->
<effect out="page/battle/skills/animate/tx_fengXi_gust.csb" kind="armature" w="240" h="160">
  <slash image="fx/slash.png" len="12" angle="0" size="0.8"/>
  <slash image="fx/slash.png" from="6" len="12" angle="180" size="0.8"/>
  <clip name="play" from="0" to="19" loop="0"/>
</effect>
