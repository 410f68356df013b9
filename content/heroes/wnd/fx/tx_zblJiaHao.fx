<!-- The tip on an empty equipment slot that something in the backpack fits: a jade plus that pulses. -->
<effect out="page/animation/tx_zblJiaHao.csb" kind="armature" w="104" h="104">
  <sprite name="halo" at="center" image="fx/glow.png" w="104" h="104" color="jade" opacity="160"/>
  <sprite name="plus" at="center" image="page/general/wjJiaHao.png" w="64" h="64"/>
  <glow node="halo" len="30" low="90" high="220" grow="1.1"/>
  <glow node="plus" len="30" low="200" high="255" grow="1.12"/>
  <clip name="play" from="0" to="29" loop="1"/>
</effect>
