<!-- Over the power gauge while the player aims: puffs of breath. Frames 112-260 and 392-540 are the two
     loops the game plays (the same puffs, a little quicker in the second). -->
<effect out="page/animation/tx_chuiQiDeXiaoRen.csb" kind="timeline" w="120" h="90">
  <sprite name="puffA" x="40" y="45" image="fx/cloud.png" w="70" h="46"/>
  <sprite name="puffB" x="80" y="50" image="fx/cloud.png" w="54" h="36"/>
  <track node="puffA" prop="x"><key f="112" v="30"/><key f="186" v="70" ease="inout"/><key f="260" v="30"/>
    <key f="392" v="30"/><key f="466" v="75" ease="inout"/><key f="540" v="30"/></track>
  <track node="puffA" prop="opacity"><key f="112" v="120"/><key f="186" v="255"/><key f="260" v="120"/>
    <key f="392" v="120"/><key f="466" v="255"/><key f="540" v="120"/></track>
  <track node="puffB" prop="y"><key f="112" v="40"/><key f="186" v="64" ease="inout"/><key f="260" v="40"/>
    <key f="392" v="40"/><key f="466" v="66" ease="inout"/><key f="540" v="40"/></track>
  <clip name="play" from="0" to="540"/>
</effect>
