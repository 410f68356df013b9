<!-- A visit that did not win her: the tea goes cold, leaves fall, a grey banner. -->
<effect out="page/harem/animation/tx_chongXinShiBai.csb" kind="timeline" w="720" h="720">
  <sprite name="cup" at="center" image="page/harem/animation/teaCup.png" w="260" h="208"/>
  <sprite name="banner" at="center" dy="-190" image="page/harem/animation/bannerLose.png" w="560" h="110"/>
  <pop node="cup" from="0" len="12" over="1.1"/>
  <burst image="page/harem/animation/leaf.png" from="8" len="40" count="10" radius="280" size="0.7"/>
  <banner node="banner" from="14" len="14"/>
  <shake node="cup" from="30" len="12" amp="6" times="3"/>
  <clip name="animation_chongXinShiBai" from="0" to="89"/>
</effect>
