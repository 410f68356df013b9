<!-- The summons chest: it drops in, shakes, bursts open in gold light and scatters motes. -->
<effect out="page/animation/tx_kaiBaoXiangDongHua.csb" kind="timeline" w="420" h="420">
  <sprite name="light" at="center" image="fx/glow.png" w="520" h="520" opacity="0"/>
  <sprite name="chest" at="center" image="page/general/jgBaoXiang.png" w="220" h="200"/>
  <track node="light" prop="color"><key f="0" v="#f5d36b" ease="step"/></track>
  <stamp node="chest" len="10" big="2.2"/>
  <shake node="chest" from="12" len="14" amp="8" times="5"/>
  <fade node="light" from="22" len="6" start="0" to="255"/>
  <burst image="fx/mote.png" from="24" len="16" count="18" radius="240" size="1.3"/>
  <fade node="chest" from="26" len="8" to="0"/>
  <fade node="light" from="32" len="8" to="0"/>
  <clip name="animation_jin" from="0" to="40" loop="0"/>
</effect>
