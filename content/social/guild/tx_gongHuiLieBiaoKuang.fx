<!-- The guild lists' selection frame: a gold frame around the chosen row that breathes softly. -->
<effect out="page/animation/tx_gongHuiLieBiaoKuang.csb" kind="timeline" w="620" h="100">
  <image name="frame" at="center" w="618" h="98" image="page/general/ghKuang.png" scale9="24,24,24,24"/>
  <glow node="frame" len="80" low="150" high="255" grow="1.0"/>
  <clip name="animation_ui" from="0" to="80" loop="1"/>
</effect>
