<!-- The glow behind an experience pill of the attribute page: a soft halo that breathes. -->
<effect out="page/animation/tx_jingYanDanZhong.csb" kind="armature" w="110" h="110">
  <sprite name="halo" at="center" image="fx/glow.png" w="110" h="110" color="grade4" opacity="200"/>
  <glow node="halo" len="40" low="110" high="230" grow="1.08"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
