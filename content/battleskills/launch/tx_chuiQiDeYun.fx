<!-- The puff of a launch: the stronger the push, the bigger the cloud (levels 1 to 10). -->
<effect out="page/battle/animation/tx_chuiQiDeYun.csb" kind="timeline" w="240" h="240">
  <sprite name="cloud" at="center" image="fx/cloud.png" w="160" h="110" opacity="0"/>
  <sprite name="glow" at="center" image="fx/glow.png" w="200" h="200" opacity="0"/>
  <track node="cloud" prop="scale"><key f="0" v="0.2" ease="out"/><key f="10" v="0.68"/></track>
  <fade node="cloud" from="0" len="20" start="255" to="0"/>
  <flash node="glow" from="0" len="16" peak="133"/>
  <clip name="animation_chuiQiDeYun1Ji" from="0" to="21"/>
  <track node="cloud" prop="scale"><key f="24" v="0.2" ease="out"/><key f="34" v="0.76"/></track>
  <fade node="cloud" from="24" len="20" start="255" to="0"/>
  <flash node="glow" from="24" len="16" peak="146"/>
  <clip name="animation_chuiQiDeYun2Ji" from="24" to="45"/>
  <track node="cloud" prop="scale"><key f="48" v="0.2" ease="out"/><key f="58" v="0.84"/></track>
  <fade node="cloud" from="48" len="20" start="255" to="0"/>
  <flash node="glow" from="48" len="16" peak="159"/>
  <clip name="animation_chuiQiDeYun3Ji" from="48" to="69"/>
  <track node="cloud" prop="scale"><key f="72" v="0.2" ease="out"/><key f="82" v="0.92"/></track>
  <fade node="cloud" from="72" len="20" start="255" to="0"/>
  <flash node="glow" from="72" len="16" peak="172"/>
  <clip name="animation_chuiQiDeYun4Ji" from="72" to="93"/>
  <track node="cloud" prop="scale"><key f="96" v="0.2" ease="out"/><key f="106" v="1.00"/></track>
  <fade node="cloud" from="96" len="20" start="255" to="0"/>
  <flash node="glow" from="96" len="16" peak="185"/>
  <clip name="animation_chuiQiDeYun5Ji" from="96" to="117"/>
  <track node="cloud" prop="scale"><key f="120" v="0.2" ease="out"/><key f="130" v="1.08"/></track>
  <fade node="cloud" from="120" len="20" start="255" to="0"/>
  <flash node="glow" from="120" len="16" peak="198"/>
  <clip name="animation_chuiQiDeYun6Ji" from="120" to="141"/>
  <track node="cloud" prop="scale"><key f="144" v="0.2" ease="out"/><key f="154" v="1.16"/></track>
  <fade node="cloud" from="144" len="20" start="255" to="0"/>
  <flash node="glow" from="144" len="16" peak="211"/>
  <clip name="animation_chuiQiDeYun7Ji" from="144" to="165"/>
  <track node="cloud" prop="scale"><key f="168" v="0.2" ease="out"/><key f="178" v="1.24"/></track>
  <fade node="cloud" from="168" len="20" start="255" to="0"/>
  <flash node="glow" from="168" len="16" peak="224"/>
  <clip name="animation_chuiQiDeYun8Ji" from="168" to="189"/>
  <track node="cloud" prop="scale"><key f="192" v="0.2" ease="out"/><key f="202" v="1.32"/></track>
  <fade node="cloud" from="192" len="20" start="255" to="0"/>
  <flash node="glow" from="192" len="16" peak="237"/>
  <clip name="animation_chuiQiDeYun9Ji" from="192" to="213"/>
  <track node="cloud" prop="scale"><key f="216" v="0.2" ease="out"/><key f="226" v="1.40"/></track>
  <fade node="cloud" from="216" len="20" start="255" to="0"/>
  <flash node="glow" from="216" len="16" peak="250"/>
  <clip name="animation_chuiQiDeYun10Ji" from="216" to="237"/>
</effect>
