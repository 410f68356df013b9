<!-- An arena battle lost or drawn: an ink seal stamps down, then breathes softly. -->
<effect out="page/animation/tx_zhanDouShiBai.csb" kind="timeline" w="400" h="220">
  <sprite name="glow" at="center" image="fx/glow.png" w="400" h="220" opacity="0"/>
  <image name="seal" at="center" image="ui/ribbon_jade.png" scale9="64,30,64,30" w="380" h="110">
    <text style="title" at="center" w="300" h="64" size="44" text="Battle over"/>
  </image>
  <stamp node="seal" len="10"/>
  <glow node="glow" from="12" len="40" low="50" high="140"/>
  <clip name="animation_zhanDouShiBai1" from="0" to="11"/>
  <clip name="animation_zhanDouShiBai2" from="12" to="51" loop="1"/>
</effect>
