<!-- The glow behind the risen hero: a wide halo that blooms once and fades. -->
<effect out="page/animation/tx_shengXingQianBeiHouGuangQuan.csb" kind="timeline" w="600" h="600">
  <sprite name="halo" at="center" image="fx/glow.png" w="600" h="600" opacity="0"/>
  <track node="halo" prop="color"><key f="0" v="#ffe08a" ease="step"/></track>
  <fade node="halo" len="12" start="0" to="230"/>
  <glow node="halo" from="12" len="40" low="160" high="230" grow="1.06"/>
  <fade node="halo" from="52" len="16" to="0"/>
  <clip name="play" from="0" to="68" loop="0"/>
</effect>
