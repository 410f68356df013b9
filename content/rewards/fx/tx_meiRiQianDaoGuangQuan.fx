<!-- Today's monthly cell may be signed: a gold ring turns round it. -->
<effect out="page/animation/tx_meiRiQianDaoGuangQuan.csb" kind="timeline" w="130" h="130">
  <sprite name="ring" at="center" image="fx/ring.png" w="110" h="110"/>
  <track node="ring" prop="color"><key f="0" v="#e8c25a" ease="step"/></track>
  <spin node="ring" len="80"/>
  <glow node="ring" len="40" low="140" high="255" grow="1.05"/>
  <clip name="play" from="0" to="79" loop="1"/>
</effect>
