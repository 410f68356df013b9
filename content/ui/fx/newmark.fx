<!-- The NEW mark on a chapter or item the player has not opened yet. -->
<effect out="page/animation/tx_fbNEW.csb" kind="timeline" w="100" h="52">
  <sprite name="mark" at="center" image="fx/new_mark.png"/>
  <glow node="mark" len="40" low="190" high="255" grow="1.08"/>
  <clip name="animation_fbNEW" from="0" to="39" loop="1"/>
</effect>
