<!-- A fallen hero: a small stone with a brush glyph rises and settles, then the turn goes on. -->
<effect out="page/battle/animation/tx_muBei.csb" kind="armature" w="160" h="180">
  <node name="stone" at="center" w="120" h="150">
    <sprite name="slab" at="center" image="page/battle/animation/tx_muBeiStone.png" w="120" h="150"/>
    <text name="glyph" at="center" dy="8" w="80" h="80" size="56" color="#f1e4c6" text="殁"/>
  </node>
  <stamp node="stone" len="10" big="1.6"/>
  <fade node="stone" from="40" len="14" start="255" to="0"/>
  <clip name="play" from="0" to="54"/>
</effect>
