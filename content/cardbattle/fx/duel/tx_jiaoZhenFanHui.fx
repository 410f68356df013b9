<!-- The card battle takes a duel's outcome back: a gold burst over the field. -->
<effect out="page/animation/tx_jiaoZhenFanHui.csb" kind="timeline" w="400" h="400">
  <image name="glow" at="center" image="fx/glow.png" w="400" h="400" opacity="0"/>
  <image name="ring" at="center" image="fx/ring.png" w="300" h="300" opacity="0"/>
  <flash node="glow" len="24" peak="230"/>
  <flash node="ring" from="4" len="20" peak="255"/>
  <spin node="ring" from="4" len="30" turns="1"/>
  <burst image="fx/mote.png" from="6" len="24" count="10" radius="170"/>
  <fade node="glow" from="40" len="30" start="0" to="0"/>
  <clip name="animation_jiaoZhenFanHui" from="0" to="70"/>
</effect>
