<!-- The meal: the roast steams while it waits, shrinks away while eaten, and leaves the bone. -->
<effect out="page/animation/tx_chiShaoJi.csb" kind="timeline" w="260" h="200">
  <sprite name="bone" at="center" image="page/animation/meal_bone.png" opacity="0"/>
  <sprite name="roast" at="center" image="page/animation/meal_roast.png"/>
  <sprite name="steam" at="center" dy="60" image="fx/glow.png" w="120" h="120" opacity="0"/>
  <glow node="steam" from="0" len="40" low="0" high="160"/>
  <track node="roast" prop="opacity"><key f="40" v="255"/><key f="80" v="255"/><key f="100" v="0"/><key f="120" v="0"/><key f="160" v="255"/></track>
  <track node="bone" prop="opacity"><key f="40" v="0"/><key f="90" v="0"/><key f="100" v="255"/><key f="160" v="0"/></track>
  <track node="roast" prop="sx"><key f="80" v="1"/><key f="100" v="0.6"/><key f="160" v="1"/></track>
  <track node="roast" prop="sy"><key f="80" v="1"/><key f="100" v="0.6"/><key f="160" v="1"/></track>
  <clip name="animation_chiShaoJiChiZhiQian" from="0" to="39" loop="1"/>
  <clip name="animation_chiShaoJiChiDeShiHou" from="80" to="99"/>
  <clip name="animation_chiShaoJiChiWanGuoHou" from="100" to="119" loop="1"/>
  <clip name="animation_chiShaoJiJingZhi" from="160" to="199" loop="1"/>
</effect>
