<!-- An item is used: a ring of light opens behind it and motes scatter. -->
<effect out="page/animation/tx_daojuShiYong.csb" kind="timeline" w="300" h="300">
  <sprite name="glow" at="center" image="fx/glow.png"/>
  <sprite name="ring" at="center" image="fx/ring.png"/>
  <glow node="glow" len="24"/>
  <pop node="ring" len="12" over="1.4"/>
  <fade node="ring" from="12" len="12" to="0"/>
  <burst image="fx/mote.png" from="2" len="20" count="12" radius="140"/>
</effect>
