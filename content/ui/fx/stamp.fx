<!-- The stamp on a gift that was taken. The game plays its last two frames, the clip
     animation_liBaoGaiZhangB, and removes the stamp when that ends. -->
<effect out="page/animation/tx_liBaoJieMianGaiZhang.csb" kind="timeline" w="180" h="180">
  <sprite name="seal" at="center" image="fx/stamp_taken.png"/>
  <stamp node="seal" from="16" len="10"/>
  <clip name="animation_liBaoGaiZhangA" from="0" to="27" loop="0"/>
  <clip name="animation_liBaoGaiZhangB" from="28" to="29" loop="0"/>
</effect>
