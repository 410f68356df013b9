<!-- The first battle's hint beside the Turnabout Spear seal. -->
<effect out="page/battle/animation/tx_xsydGQKFshiYongHuiMaQiang.csb" kind="timeline" w="220" h="110">
  <image name="note" style="paper" at="center" w="210" h="100">
    <text style="body" at="center" w="180" h="70" size="22" text="Tap to turn about!"/>
  </image>
  <glow node="note" len="40" low="200" high="255" grow="1.04"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
