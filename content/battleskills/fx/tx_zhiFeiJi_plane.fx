<!-- Paper Plane: the hero glides as a paper plane that turns with the aim. -->
<effect out="page/battle/skills/animate/tx_zhiFeiJi_plane.csb" kind="timeline" w="160" h="160">
  <sprite name="glow" at="center" image="fx/glow.png" w="150" h="150" opacity="80"/>
  <sprite name="plane" at="center" image="fx/skill_plane.png"/>
  <glow node="glow" len="40" low="50" high="130" grow="1.05"/>
  <track node="plane" prop="y"><key f="0" v="80" ease="inout"/><key f="20" v="88" ease="inout"/><key f="39" v="80"/></track>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
