<!-- The online gift may be taken: a gold ring turns slowly round the chest. -->
<effect out="page/animation/tx_liBaoKelingQu.csb" kind="timeline" w="130" h="130">
  <sprite name="ring" at="center" image="fx/ring.png" w="124" h="124"/>
  <track node="ring" prop="color"><key f="0" v="#d9ab4e" ease="step"/></track>
  <spin node="ring" len="80"/>
  <glow node="ring" len="40" low="150" high="255" grow="1.06"/>
  <clip name="play" from="0" to="79" loop="1"/>
</effect>
