<!-- The state of a chapter's building over its picture: a turning ring of scaffolding light while a level
     is being built, a golden glow once it is done and waits to be confirmed. -->
<effect out="page/animation/tx_tsfrZiTeXiao.csb" kind="timeline" w="150" h="140">
  <sprite name="ring" at="center" image="fx/ring.png" w="110" h="110" opacity="0"/>
  <sprite name="glow" at="center" image="fx/glow.png" w="160" h="150" opacity="0"/>
  <sprite name="seal" at="center" dy="40" image="page/general/tsWanCheng.png" w="56" h="56" opacity="0"/>
  <track node="ring" prop="opacity"><key f="0" v="220"/><key f="79" v="220"/><key f="80" v="0"/><key f="160" v="0"/><key f="200" v="200"/><key f="239" v="200"/><key f="240" v="0"/></track>
  <track node="ring" prop="rot"><key f="0" v="0"/><key f="79" v="360"/><key f="160" v="0"/><key f="239" v="360"/></track>
  <track node="glow" prop="opacity"><key f="0" v="0"/><key f="79" v="0"/><key f="80" v="120"/><key f="120" v="230"/><key f="159" v="120"/><key f="160" v="90"/><key f="199" v="90"/><key f="200" v="0"/><key f="240" v="140"/><key f="279" v="140"/></track>
  <track node="seal" prop="opacity"><key f="0" v="0"/><key f="79" v="0"/><key f="80" v="255"/><key f="159" v="255"/><key f="160" v="0"/><key f="239" v="0"/><key f="240" v="255"/><key f="279" v="255"/></track>
  <track node="seal" prop="scale"><key f="80" v="1"/><key f="120" v="1.15"/><key f="159" v="1"/></track>
  <clip name="animation_shengJiZhong" from="0" to="79" loop="1"/>
  <clip name="animation_shengJiWanCheng" from="80" to="159" loop="1"/>
  <clip name="animation_fanChengZhong" from="160" to="199" loop="1"/>
  <clip name="animation_tanSuoZhong" from="200" to="239" loop="1"/>
  <clip name="animation_yiWanCheng" from="240" to="279" loop="1"/>
</effect>
