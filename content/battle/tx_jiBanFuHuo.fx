<!-- The bonded hero answers: a golden ring blooms where the fallen one stood (one movement). -->
<effect out="page/battle/animation/tx_jiBanFuHuo.csb" kind="armature" w="240" h="240">
  <sprite name="glow" at="center" image="page/battle/animation/tx_jiBanGlow.png" w="220" h="220"/>
  <pop node="glow" len="12" over="1.3"/>
  <burst image="fx/mote.png" from="4" len="18" count="10" radius="120"/>
  <fade node="glow" from="24" len="12" to="0"/>
  <clip name="play" from="0" to="35"/>
</effect>
