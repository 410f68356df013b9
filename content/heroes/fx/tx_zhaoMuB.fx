<!-- The recruited hero stands in a slowly turning ring of gold light. -->
<effect out="page/animation/tx_zhaoMuB.csb" kind="armature" w="560" h="560">
  <sprite name="halo" at="center" image="fx/glow.png" w="560" h="560"/>
  <sprite name="ring" at="center" image="fx/ring.png" w="420" h="420"/>
  <track node="halo" prop="color"><key f="0" v="#d9ab4e" ease="step"/></track>
  <track node="ring" prop="color"><key f="0" v="#f5d36b" ease="step"/></track>
  <glow node="halo" len="80" low="110" high="200" grow="1.06"/>
  <spin node="ring" len="160"/>
  <clip name="play" from="0" to="159" loop="1"/>
</effect>
