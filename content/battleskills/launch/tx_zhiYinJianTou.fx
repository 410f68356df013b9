<!-- The guide arrow on the player's hero in blow mode: a trail of motes running the way the pointer sends him. -->
<effect out="page/battle/animation/tx_zhiYinJianTou.csb" kind="timeline" w="80" h="340">
  <sprite name="dot0" x="40" y="60" image="fx/mote.png" w="22" h="22" opacity="60"/>
  <sprite name="dot1" x="40" y="120" image="fx/mote.png" w="25" h="25" opacity="60"/>
  <sprite name="dot2" x="40" y="180" image="fx/mote.png" w="28" h="28" opacity="60"/>
  <sprite name="dot3" x="40" y="240" image="fx/mote.png" w="31" h="31" opacity="60"/>
  <sprite name="dot4" x="40" y="300" image="fx/mote.png" w="34" h="34" opacity="60"/>
  <track node="dot0" prop="opacity"><key f="0" v="60"/><key f="0" v="60"/><key f="8" v="255"/><key f="16" v="60"/><key f="39" v="60"/></track>
  <track node="dot1" prop="opacity"><key f="0" v="60"/><key f="8" v="60"/><key f="16" v="255"/><key f="24" v="60"/><key f="39" v="60"/></track>
  <track node="dot2" prop="opacity"><key f="0" v="60"/><key f="16" v="60"/><key f="24" v="255"/><key f="32" v="60"/><key f="39" v="60"/></track>
  <track node="dot3" prop="opacity"><key f="0" v="60"/><key f="24" v="60"/><key f="32" v="255"/><key f="40" v="60"/><key f="39" v="60"/></track>
  <track node="dot4" prop="opacity"><key f="0" v="60"/><key f="32" v="60"/><key f="40" v="255"/><key f="48" v="60"/><key f="39" v="60"/></track>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
