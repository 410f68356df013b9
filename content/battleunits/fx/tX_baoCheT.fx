<!-- The cart standing: a faint gleam of its treasure. -->
<effect out="page/battle/units/tX_baoCheT.csb" kind="armature" w="240" h="200">
  <sprite name="glow" at="center" image="fx/glow.png" w="220" h="160" opacity="80"/>
  <glow node="glow" len="40" low="40" high="120"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
