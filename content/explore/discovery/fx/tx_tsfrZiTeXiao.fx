<!-- The state mark over an exploration building: one ribbon a clip, bobbing gently. -->
<effect out="page/animation/discovery/tx_tsfrZiTeXiao.csb" kind="timeline" w="180" h="60">
  <sprite name="a" at="center" image="page/animation/discovery/tsfrShengJi.png" opacity="0"/>
  <sprite name="b" at="center" image="page/animation/discovery/tsfrWanCheng.png" opacity="0"/>
  <sprite name="c" at="center" image="page/animation/discovery/tsfrFanCheng.png" opacity="0"/>
  <sprite name="d" at="center" image="page/animation/discovery/tsfrTanSuo.png" opacity="0"/>
  <sprite name="e" at="center" image="page/animation/discovery/tsfrDaoDa.png" opacity="0"/>
  <sprite name="f" at="center" image="page/animation/discovery/tsfrMeiMa.png" opacity="0"/>
  <track node="a" prop="y"><key f="0" v="30"/><key f="20" v="36"/><key f="40" v="30"/><key f="60" v="36"/><key f="80" v="30"/><key f="100" v="36"/><key f="120" v="30"/><key f="140" v="36"/><key f="160" v="30"/><key f="180" v="36"/><key f="200" v="30"/><key f="220" v="36"/><key f="240" v="30"/></track>
  <track node="b" prop="y"><key f="0" v="30"/><key f="20" v="36"/><key f="40" v="30"/><key f="60" v="36"/><key f="80" v="30"/><key f="100" v="36"/><key f="120" v="30"/><key f="140" v="36"/><key f="160" v="30"/><key f="180" v="36"/><key f="200" v="30"/><key f="220" v="36"/><key f="240" v="30"/></track>
  <track node="c" prop="y"><key f="0" v="30"/><key f="20" v="36"/><key f="40" v="30"/><key f="60" v="36"/><key f="80" v="30"/><key f="100" v="36"/><key f="120" v="30"/><key f="140" v="36"/><key f="160" v="30"/><key f="180" v="36"/><key f="200" v="30"/><key f="220" v="36"/><key f="240" v="30"/></track>
  <track node="d" prop="y"><key f="0" v="30"/><key f="20" v="36"/><key f="40" v="30"/><key f="60" v="36"/><key f="80" v="30"/><key f="100" v="36"/><key f="120" v="30"/><key f="140" v="36"/><key f="160" v="30"/><key f="180" v="36"/><key f="200" v="30"/><key f="220" v="36"/><key f="240" v="30"/></track>
  <track node="e" prop="y"><key f="0" v="30"/><key f="20" v="36"/><key f="40" v="30"/><key f="60" v="36"/><key f="80" v="30"/><key f="100" v="36"/><key f="120" v="30"/><key f="140" v="36"/><key f="160" v="30"/><key f="180" v="36"/><key f="200" v="30"/><key f="220" v="36"/><key f="240" v="30"/></track>
  <track node="f" prop="y"><key f="0" v="30"/><key f="20" v="36"/><key f="40" v="30"/><key f="60" v="36"/><key f="80" v="30"/><key f="100" v="36"/><key f="120" v="30"/><key f="140" v="36"/><key f="160" v="30"/><key f="180" v="36"/><key f="200" v="30"/><key f="220" v="36"/><key f="240" v="30"/></track>
  <track node="a" prop="opacity"><key f="0" v="255"/><key f="39" v="255"/><key f="40" v="0"/></track>
  <track node="b" prop="opacity"><key f="39" v="0"/><key f="40" v="255"/><key f="79" v="255"/><key f="80" v="0"/></track>
  <track node="c" prop="opacity"><key f="79" v="0"/><key f="80" v="255"/><key f="119" v="255"/><key f="120" v="0"/></track>
  <track node="d" prop="opacity"><key f="119" v="0"/><key f="120" v="255"/><key f="159" v="255"/><key f="160" v="0"/></track>
  <track node="e" prop="opacity"><key f="159" v="0"/><key f="160" v="255"/><key f="199" v="255"/><key f="200" v="0"/></track>
  <track node="f" prop="opacity"><key f="199" v="0"/><key f="200" v="255"/><key f="239" v="255"/></track>
  <clip name="animation_shengJiZhong" from="0" to="39" loop="1"/>
  <clip name="animation_shengJiWanCheng" from="40" to="79" loop="1"/>
  <clip name="animation_fanChengZhong" from="80" to="119" loop="1"/>
  <clip name="animation_tanSuoZhong" from="120" to="159" loop="1"/>
  <clip name="animation_yiWanCheng" from="160" to="199" loop="1"/>
  <clip name="animation_tanSuoZhongMeiMa" from="200" to="239" loop="1"/>
</effect>
