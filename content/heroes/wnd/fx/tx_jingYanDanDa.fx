<!-- The glow behind an experience pill of the attribute page: a soft halo that breathes. -->
<effect out="page/animation/tx_jingYanDanDa.csb" kind="armature" w="120" h="120">
  <sprite name="halo" at="center" image="fx/glow.png" w="120" h="120" color="grade5" opacity="200"/>
  <glow node="halo" len="40" low="110" high="230" grow="1.08"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
