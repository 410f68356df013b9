<!-- A star advance, second beat: a slow ring of light turns behind the hero while the stars light. -->
<effect out="page/animation/tx_shengXingB.csb" kind="armature" w="520" h="520">
  <sprite name="ring" at="center" image="fx/ring.png" w="460" h="460" opacity="0"/>
  <track node="ring" prop="color"><key f="0" v="#f0c860" ease="step"/></track>
  <fade node="ring" len="10" start="0" to="200"/>
  <spin node="ring" len="80" turns="1"/>
  <fade node="ring" from="64" len="16" to="0"/>
  <clip name="play" from="0" to="80" loop="0"/>
</effect>
