<!-- Lightning: a blue seal crackles on the hero. -->
<effect out="page/battle/skills/animate/tx_shanDian_spark.csb" kind="armature" w="200" h="200">
  <sprite name="glow" at="center" image="fx/glow.png" w="200" h="200" opacity="0"/>
  <node name="seal" at="center" w="96" h="96">
    <sprite name="disc" at="center" image="fx/skill_seal.png" w="96" h="96" color="#3d7fc4"/>
    <text name="glyph" at="center" w="80" h="80" size="56" color="#f1e4c6" text="电"/>
  </node>
  <stamp node="seal" len="10" big="2.2"/>
  <flash node="glow" from="4" len="16" peak="200"/>
  <fade node="seal" from="20" len="10" start="255" to="0"/>
  <clip name="play" from="0" to="29" loop="0"/>
</effect>
