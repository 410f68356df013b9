<!-- A skill's light striking a card: a flash and sparks. -->
<effect out="page/animation/tx_kpJiNengJiZhong_violet.csb" kind="timeline" w="200" h="200">
  <image name="flash" at="center" image="fx/glow.png" w="190" h="190" opacity="0"/>
  <track node="flash" prop="color"><key f="0" v="#a78bfa" ease="step"/></track>
  <flash node="flash" len="12"/>
  <burst image="fx/mote.png" from="2" len="14" count="8" radius="90"/>
  <clip name="animation_hit" from="0" to="17"/>
</effect>
