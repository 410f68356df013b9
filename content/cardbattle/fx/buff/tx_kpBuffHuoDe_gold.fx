<!-- A state comes over a card: a ring opens and a soft light swells. -->
<effect out="page/animation/tx_kpBuffHuoDe_gold.csb" kind="timeline" w="180" h="180">
  <image name="glow" at="center" image="fx/glow.png" w="150" h="150" opacity="0"/>
  <image name="ring" at="center" image="fx/ring.png" w="150" h="150" opacity="0"/>
  <track node="glow" prop="color"><key f="0" v="#f2c14e" ease="step"/></track>
  <track node="ring" prop="color"><key f="0" v="#f2c14e" ease="step"/></track>
  <flash node="glow" len="18" peak="110"/>
  <pop node="ring" len="12" scale="1" over="1.15"/>
  <fade node="ring" from="0" len="1" start="0" to="255"/>
  <fade node="ring" from="12" len="8" to="0"/>
  <clip name="animation_get" from="0" to="19"/>
</effect>
