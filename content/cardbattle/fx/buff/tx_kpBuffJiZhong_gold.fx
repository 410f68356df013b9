<!-- A state's light reaches a hero: a burst of motes. -->
<effect out="page/animation/tx_kpBuffJiZhong_gold.csb" kind="timeline" w="180" h="180">
  <image name="flash" at="center" image="fx/glow.png" w="150" h="150" opacity="0"/>
  <track node="flash" prop="color"><key f="0" v="#f2c14e" ease="step"/></track>
  <flash node="flash" len="10"/>
  <burst image="fx/mote.png" from="1" len="12" count="6" radius="70"/>
  <clip name="animation_hit" from="0" to="14"/>
</effect>
