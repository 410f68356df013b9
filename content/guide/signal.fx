<!-- The microphone test's signal: six marks that light up as the blow goes on. -->
<effect out="page/guides/tx_xinShouYinDaoXinHaoTiao.csb" kind="timeline" w="420" h="120">
  <sprite name="b0" x="60" y="60" image="page/guides/guide_ring.png" sx="0.28" sy="0.28"/>
  <sprite name="b1" x="120" y="60" image="page/guides/guide_ring.png" sx="0.28" sy="0.28"/>
  <sprite name="b2" x="180" y="60" image="page/guides/guide_ring.png" sx="0.28" sy="0.28"/>
  <sprite name="b3" x="240" y="60" image="page/guides/guide_ring.png" sx="0.28" sy="0.28"/>
  <sprite name="b4" x="300" y="60" image="page/guides/guide_ring.png" sx="0.28" sy="0.28"/>
  <sprite name="b5" x="360" y="60" image="page/guides/guide_ring.png" sx="0.28" sy="0.28"/>
  <track node="b0" prop="opacity"><key f="0" v="255" ease="step"/><key f="20" v="255" ease="step"/><key f="40" v="255" ease="step"/><key f="60" v="255" ease="step"/><key f="80" v="255" ease="step"/><key f="100" v="255" ease="step"/></track>
  <track node="b1" prop="opacity"><key f="0" v="70" ease="step"/><key f="20" v="255" ease="step"/><key f="40" v="255" ease="step"/><key f="60" v="255" ease="step"/><key f="80" v="255" ease="step"/><key f="100" v="255" ease="step"/></track>
  <track node="b2" prop="opacity"><key f="0" v="70" ease="step"/><key f="20" v="70" ease="step"/><key f="40" v="255" ease="step"/><key f="60" v="255" ease="step"/><key f="80" v="255" ease="step"/><key f="100" v="255" ease="step"/></track>
  <track node="b3" prop="opacity"><key f="0" v="70" ease="step"/><key f="20" v="70" ease="step"/><key f="40" v="70" ease="step"/><key f="60" v="255" ease="step"/><key f="80" v="255" ease="step"/><key f="100" v="255" ease="step"/></track>
  <track node="b4" prop="opacity"><key f="0" v="70" ease="step"/><key f="20" v="70" ease="step"/><key f="40" v="70" ease="step"/><key f="60" v="70" ease="step"/><key f="80" v="255" ease="step"/><key f="100" v="255" ease="step"/></track>
  <track node="b5" prop="opacity"><key f="0" v="70" ease="step"/><key f="20" v="70" ease="step"/><key f="40" v="70" ease="step"/><key f="60" v="70" ease="step"/><key f="80" v="70" ease="step"/><key f="100" v="255" ease="step"/></track>
  <clip name="animation_xinShouYinDaoXinHao1" from="0" to="19" loop="1"/>
  <clip name="animation_xinShouYinDaoXinHao2" from="20" to="39" loop="1"/>
  <clip name="animation_xinShouYinDaoXinHao3" from="40" to="59" loop="1"/>
  <clip name="animation_xinShouYinDaoXinHao4" from="60" to="79" loop="1"/>
  <clip name="animation_xinShouYinDaoXinHao5" from="80" to="99" loop="1"/>
  <clip name="animation_xinShouYinDaoXinHao6" from="100" to="119" loop="1"/>
</effect>
