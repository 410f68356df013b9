<!-- A stunned, sleeping or silenced hero: pale motes circle over the card for as long as the state holds. -->
<effect out="page/animation/tx_kpBuffHunMi.csb" kind="timeline" w="120" h="60">
  <node name="wheel" at="center" w="1" h="1">
    <image name="m1" x="-46" y="0" image="fx/mote.png" w="22" h="22"/>
    <image name="m2" x="46" y="0" image="fx/mote.png" w="22" h="22"/>
    <image name="m3" x="0" y="-18" image="fx/mote.png" w="18" h="18"/>
  </node>
  <spin node="wheel" len="40" turns="1"/>
  <clip name="animation_loop" from="0" to="39" loop="1"/>
</effect>
