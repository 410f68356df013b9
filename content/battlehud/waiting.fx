<!-- The waiting figure of a ranked room: a turning ring of light that breathes; 360 frames, looped by the
     code from frame 0. -->
<effect out="page/battle/animation/tx_dengDaiBeiJing.csb" kind="timeline" w="320" h="320">
  <sprite name="ring" at="center" image="fx/ring.png" w="300" h="300"/>
  <sprite name="glow" at="center" image="fx/glow.png" w="200" h="200"/>
  <spin node="ring" len="361" turns="3"/>
  <track node="glow" prop="opacity">
    <key f="0" v="90" ease="inout"/><key f="90" v="230" ease="inout"/><key f="180" v="90" ease="inout"/>
    <key f="270" v="230" ease="inout"/><key f="360" v="90"/>
  </track>
  <clip name="play" from="0" to="360" loop="1"/>
</effect>
