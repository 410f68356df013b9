<!-- A battle lost: a red seal stamps onto the page, then glows softly. -->
<effect out="page/animation/tx_tongGuanShiBai.csb" kind="timeline" w="360" h="220">
  <sprite name="glow" at="center" image="fx/glow.png" w="360" h="220" opacity="0"/>
  <image name="seal" at="center" image="ui/ribbon_red.png" scale9="64,30,64,30" w="340" h="110">
    <text style="title" at="center" w="260" h="60" size="40" text="Defeat"/>
  </image>
  <stamp node="seal" len="10"/>
  <glow node="glow" from="12" len="40" low="60" high="160"/>
  <clip name="animation_tongGuanShiBai1" from="0" to="11"/>
  <clip name="animation_tongGuanShiBai2" from="12" to="51" loop="1"/>
</effect>
