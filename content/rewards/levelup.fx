<!-- The role rises a level: a golden banner unfolds with a burst of light, then glows. -->
<effect out="page/animation/tx_shengJi.csb" kind="armature" w="600" h="300">
  <sprite name="glow" at="center" image="fx/glow.png" w="600" h="300" opacity="0"/>
  <image name="banner" at="center" image="ui/ribbon_red.png" scale9="64,30,64,30" w="520" h="110">
    <text style="title" at="center" w="420" h="60" size="40" text="Level Up!"/>
  </image>
  <fade node="glow" len="12" start="0" to="255"/>
  <banner node="banner" len="14"/>
  <burst image="fx/mote.png" from="4" len="18" count="12" radius="220"/>
  <glow node="glow" from="14" len="26"/>
  <clip name="play" from="0" to="39"/>
</effect>
