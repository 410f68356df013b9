<!-- A red point that breathes, so the eye finds what is new. -->
<effect out="page/animation/tx_renWuHongDian.csb" kind="timeline" w="40" h="40">
  <sprite name="dot" at="center" image="ui/red_point.png" w="30" h="30"/>
  <glow node="dot" len="40" low="200" high="255" grow="1.15"/>
  <clip name="animation_renWuHongDian" from="0" to="39" loop="1"/>
</effect>
