<!-- A burst of sparks from a button the player has just pressed. -->
<effect out="page/animation/tx_anNiuBaoDian.csb" kind="armature" w="240" h="240">
  <sprite name="flash" at="center" image="fx/glow.png" w="200" h="200"/>
  <flash node="flash" len="10"/>
  <burst image="fx/mote.png" len="16" count="10" radius="110"/>
  <clip name="burst" from="0" to="16" loop="0"/>
</effect>
