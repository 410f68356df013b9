<!-- Emoticon group 4: one face, six ways to move it (variants 1 to 6). -->
<effect out="page/battle/biaoQingLiaoTian/tx_biaoQingLiaoTian4.csb" kind="timeline" w="96" h="96">
  <sprite name="face" at="center" image="page/battle/biaoQingLiaoTian/bq_4.png"/>
  <pop node="face" len="12" over="1.3" from="0"/>
  <clip name="animation_biaoQingLiaoTian1" from="0" to="44" loop="1"/>
  <spin node="face" len="40" turns="1" from="50"/>
  <clip name="animation_biaoQingLiaoTian2" from="50" to="94" loop="1"/>
  <shake node="face" len="16" amp="8" times="4" from="100"/>
  <clip name="animation_biaoQingLiaoTian3" from="100" to="144" loop="1"/>
  <glow node="face" len="40" low="200" high="255" grow="1.15" from="150"/>
  <clip name="animation_biaoQingLiaoTian4" from="150" to="194" loop="1"/>
  <blink node="face" len="24" times="3" from="200"/>
  <!-- Outside the glow and the stamp the face stands shown and whole: a frame before a property's first key
       takes that key's value, which would hide the first four ways, and the glow's last key would fade
       into the stamp's first over the blink. -->
  <track node="face" prop="visible"><key f="0" v="1" ease="step"/></track>
  <track node="face" prop="opacity"><key f="0" v="255" ease="step"/><key f="149" v="255"/><key f="195" v="255" ease="step"/><key f="249" v="255" ease="step"/></track>
  <clip name="animation_biaoQingLiaoTian5" from="200" to="244" loop="1"/>
  <stamp node="face" len="12" big="2" from="250"/>
  <clip name="animation_biaoQingLiaoTian6" from="250" to="294" loop="1"/>
</effect>
