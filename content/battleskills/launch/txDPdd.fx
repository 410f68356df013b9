<!-- Where the launch meets the hero: a pulsing gold mark. -->
<effect out="page/battle/animation/txDPdd.csb" kind="timeline" w="60" h="60">
  <sprite name="dot" at="center" image="fx/ring.png" w="40" h="40"/>
  <sprite name="glow" at="center" image="fx/glow.png" w="60" h="60" opacity="160"/>
  <glow node="glow" len="30" low="90" high="220" grow="1.15"/>
  <clip name="play" from="0" to="29" loop="1"/>
</effect>
