<!-- The frame around the hero chosen for the blood battle: a gold ring that breathes softly. -->
<effect out="page/animation/tx_wjtjTouXiangKuang.csb" kind="armature" w="150" h="150">
  <sprite name="ring" at="center" image="fx/ring.png" w="150" h="150" color="gold"/>
  <glow node="ring" len="40" low="170" high="255" grow="1.05"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
