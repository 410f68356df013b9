<!-- The sparks of a hit settle on the ground and fade. -->
<effect out="page/battle/animation/txBXaLuoDi.csb" kind="armature" w="120" h="120">
  <sprite name="mark" at="center" image="fx/glow_red.png" w="90" h="50" opacity="160"/>
  <fade node="mark" from="4" len="20" start="160" to="0"/>
  <clip name="play" from="0" to="24"/>
</effect>
