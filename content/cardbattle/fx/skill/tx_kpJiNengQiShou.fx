<!-- A hero gathers his strength before a skill: a gold ring turns and a glow swells on his card. -->
<effect out="page/animation/tx_kpJiNengQiShou.csb" kind="timeline" w="200" h="200">
  <image name="glow" at="center" image="fx/glow.png" w="200" h="200" opacity="0"/>
  <image name="ring" at="center" image="fx/ring.png" w="170" h="170" opacity="0"/>
  <track node="ring" prop="color"><key f="0" v="#f2c14e" ease="step"/></track>
  <flash node="glow" len="16" peak="220"/>
  <flash node="ring" len="16" peak="255"/>
  <spin node="ring" len="16" turns="1"/>
  <clip name="animation_begin" from="0" to="15"/>
</effect>
