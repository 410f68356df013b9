<!-- A skill's light flying from its user to a target. -->
<effect out="page/animation/tx_kpJiNengFei_violet.csb" kind="timeline" w="80" h="80">
  <image name="glow" at="center" image="fx/glow.png" w="90" h="90"/>
  <image name="core" at="center" image="fx/mote.png" w="40" h="40"/>
  <track node="glow" prop="color"><key f="0" v="#a78bfa" ease="step"/></track>
  <track node="core" prop="color"><key f="0" v="#a78bfa" ease="step"/></track>
  <glow node="glow" len="16" low="150" high="255" grow="1.15"/>
  <clip name="animation_fly" from="0" to="15" loop="1"/>
</effect>
