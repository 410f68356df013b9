<!-- A chapter opens: a red banner unfolds across the screen, with a glow behind it. -->
<effect out="page/animation/tx_zhangJieZhuanHuan.csb" kind="timeline" w="720" h="400">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="720" h="400"/>
  <image name="banner" at="center" image="ui/ribbon_red.png" scale9="64,30,64,30" w="640" h="120">
    <text style="title" at="center" w="520" h="64" size="40" text="A New Chapter"/>
  </image>
  <fade node="glow" len="16" start="0" to="255"/>
  <banner node="banner" len="16"/>
  <glow node="glow" from="16" len="24"/>
  <clip name="animation_zhangJieZhuanHuanXZJA" from="0" to="39"/>
</effect>
