<!-- The light behind the online gift chest: a soft shine while the gift waits, a warm pulse once it may be
     taken. -->
<effect out="page/animation/tx_lingLiBaoZuoZiShanGuang.csb" kind="timeline" w="150" h="150">
  <sprite name="shine" at="center" image="fx/glow.png" w="150" h="150" opacity="0"/>
  <track node="shine" prop="opacity">
    <key f="0" v="0"/><key f="16" v="150"/><key f="39" v="70" ease="step"/>
    <key f="40" v="120"/><key f="60" v="255"/><key f="79" v="120"/>
  </track>
  <track node="shine" prop="color"><key f="0" v="#f1e4c6" ease="step"/><key f="40" v="#f5d36b" ease="step"/></track>
  <track node="shine" prop="scale"><key f="40" v="0.95"/><key f="60" v="1.12"/><key f="79" v="0.95"/></track>
  <clip name="animation_zuoZiA" from="0" to="39" loop="0"/>
  <clip name="animation_zuoZi" from="40" to="79" loop="1"/>
</effect>
