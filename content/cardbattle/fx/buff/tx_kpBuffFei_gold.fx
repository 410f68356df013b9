<!-- A state's light on its way from its holder to a hero. -->
<effect out="page/animation/tx_kpBuffFei_gold.csb" kind="timeline" w="70" h="70">
  <image name="glow" at="center" image="fx/glow.png" w="70" h="70"/>
  <image name="core" at="center" image="fx/mote.png" w="32" h="32"/>
  <track node="glow" prop="color"><key f="0" v="#f2c14e" ease="step"/></track>
  <track node="core" prop="color"><key f="0" v="#f2c14e" ease="step"/></track>
  <glow node="glow" len="12" low="150" high="255" grow="1.15"/>
  <clip name="animation_fly" from="0" to="11" loop="1"/>
</effect>
