<!-- The battle's opening: a red banner with the brush word for battle unfolds, stamps, and fades, in the band
     between the two rows of cards. -->
<effect out="page/battle/animation/tx_kaiZhan.csb" kind="timeline" w="520" h="220">
  <image name="banner" at="center" image="ui/ribbon_red.png" w="480" h="92" scale9="40,20,40,20"/>
  <text name="word" at="center" w="300" h="90" size="56" color="paper" text="Battle!"/>
  <banner node="banner" len="12"/>
  <stamp node="word" from="6" len="10" big="2.2"/>
  <fade node="banner" from="60" len="14" start="255" to="0"/>
  <fade node="word" from="60" len="14" start="255" to="0"/>
  <clip name="animation_kaiZhan" from="0" to="74"/>
</effect>
