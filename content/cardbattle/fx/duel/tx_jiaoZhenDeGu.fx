<!-- The war drum of a duel challenge: it swells and beats while the player may strike it; the last clip
     keeps it glowing while an accepted challenge waits for the round to end. -->
<effect out="page/animation/tx_jiaoZhenDeGu.csb" kind="timeline" w="240" h="240">
  <image name="glow" at="center" image="fx/glow.png" w="240" h="240" opacity="0"/>
  <image name="ring" at="center" image="fx/ring.png" w="230" h="230" opacity="0"/>
  <image name="drum" at="center" image="ui/seal_duel.png" w="170" h="170"/>
  <pop node="drum" len="10" over="1.25"/>
  <shake node="drum" from="14" len="10" amp="6" times="3"/>
  <shake node="drum" from="44" len="10" amp="6" times="3"/>
  <shake node="drum" from="74" len="10" amp="6" times="3"/>
  <shake node="drum" from="104" len="10" amp="6" times="3"/>
  <flash node="ring" from="14" len="14" peak="230"/>
  <flash node="ring" from="44" len="14" peak="230"/>
  <flash node="ring" from="74" len="14" peak="230"/>
  <flash node="ring" from="104" len="14" peak="230"/>
  <glow node="glow" from="120" len="40" low="90" high="220"/>
  <clip name="animation_jiaoZhenA" from="0" to="119"/>
  <clip name="animation_jiaoZhenF" from="120" to="159" loop="1"/>
</effect>
