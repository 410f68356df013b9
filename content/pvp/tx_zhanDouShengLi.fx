<!-- An arena battle won: the red ribbon of victory unfolds with a burst of gold, then glows. -->
<effect out="page/animation/tx_zhanDouShengLi.csb" kind="timeline" w="420" h="220">
  <sprite name="glow" at="center" image="fx/glow.png" w="420" h="220" opacity="0"/>
  <image name="banner" at="center" image="ui/ribbon_red.png" scale9="64,30,64,30" w="400" h="120">
    <text style="title" at="center" w="320" h="70" size="48" text="Victory"/>
  </image>
  <banner node="banner" len="12"/>
  <burst image="fx/mote.png" from="4" len="18" count="12" radius="170"/>
  <glow node="glow" from="20" len="40" low="90" high="200"/>
  <clip name="animation_zhanDouShengLi1" from="0" to="19"/>
  <clip name="animation_zhanDouShengLi2" from="20" to="59" loop="1"/>
</effect>
