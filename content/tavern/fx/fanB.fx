<!-- The fanned cards of the grand summons, breathing in their light. -->
<effect out="page/animation/tx_jiuGuanZhiPaiBda.csb" kind="timeline" w="260" h="200">
  <sprite name="glow" at="center" image="fx/glow.png" w="260" h="220"/>
  <sprite name="fan" at="center" image="page/general/jgShanB.png" w="240" h="180"/>
  <glow node="glow" len="60" low="80" high="200" grow="1.1"/>
  <glow node="fan" len="60" low="230" high="255" grow="1.03"/>
  <clip name="animation_zhiPaiBda" from="0" to="59" loop="1"/>
</effect>
