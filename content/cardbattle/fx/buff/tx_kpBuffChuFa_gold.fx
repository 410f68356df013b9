<!-- A state acts: its holder's card flashes once. -->
<effect out="page/animation/tx_kpBuffChuFa_gold.csb" kind="timeline" w="180" h="180">
  <image name="flash" at="center" image="fx/glow.png" w="180" h="180" opacity="0"/>
  <track node="flash" prop="color"><key f="0" v="#f2c14e" ease="step"/></track>
  <flash node="flash" len="12" peak="230"/>
  <clip name="animation_trigger" from="0" to="11"/>
</effect>
