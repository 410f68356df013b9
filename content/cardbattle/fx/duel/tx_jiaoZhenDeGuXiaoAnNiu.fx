<!-- The glow behind a card's duel drum: a slow breath while the duel may be bought, a ring that keeps
     pulsing once it is bought and waits for the hero's round. -->
<effect out="page/animation/tx_jiaoZhenDeGuXiaoAnNiu.csb" kind="timeline" w="96" h="96">
  <image name="glow" at="center" image="fx/glow.png" w="96" h="96" opacity="0"/>
  <image name="ring" at="center" image="fx/ring.png" w="84" h="84" opacity="0"/>
  <glow node="glow" from="0" len="40" low="60" high="200"/>
  <glow node="glow" from="40" len="30" low="150" high="240"/>
  <flash node="ring" from="40" len="15" peak="230"/>
  <flash node="ring" from="55" len="15" peak="230"/>
  <clip name="animation_jiaoZhenG" from="0" to="39" loop="1"/>
  <clip name="animation_jiaoZhenH" from="40" to="69" loop="1"/>
</effect>
