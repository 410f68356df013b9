<!-- The round banner: whose round begins, the player's own in jade, the other side's in red. -->
<effect out="page/battle/animation/tx_diFangHuiHe30.csb" kind="timeline" w="520" h="120">
  <image name="own" image="ui/ribbon_jade.png" scale9="64,30,64,30" at="center" w="460" h="92" visible="0">
    <text style="title" at="center" w="360" h="56" size="38" text="Your Round"/>
  </image>
  <image name="foe" image="ui/ribbon_red.png" scale9="64,30,64,30" at="center" w="460" h="92" visible="0">
    <text style="title" at="center" w="360" h="56" size="38" text="Enemy Round"/>
  </image>
  <track node="own" prop="visible"><key f="0" v="1" ease="step"/><key f="40" v="0" ease="step"/></track>
  <track node="foe" prop="visible"><key f="0" v="0" ease="step"/><key f="41" v="1" ease="step"/><key f="80" v="0" ease="step"/></track>
  <banner node="own" len="10"/>
  <fade node="own" from="30" len="9" start="255" to="0"/>
  <banner node="foe" from="41" len="10"/>
  <fade node="foe" from="71" len="9" start="255" to="0"/>
  <clip name="animation_woFang" from="0" to="39"/>
  <clip name="animation_diFang" from="41" to="79"/>
</effect>
