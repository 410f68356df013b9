<!-- A town building: its hall with a glow behind and a banner that sways. -->
<effect out="page/animation/home/tx_zjmLianGongChangTeXiao.csb" kind="timeline" w="220" h="200">
  <sprite name="glow" at="center" image="fx/glow.png" w="264" h="180" opacity="90"/>
  <sprite name="hall" at="center" image="page/fief/hall_treasury.png" sx="0.95" sy="0.95"/>
  <node name="flag" at="topright" dx="-30" dy="-20" w="44" h="60">
    <sprite name="cloth" at="top" image="ui/white.png" w="40" h="54" color="#d9ab4e"/>
    <text name="glyph" at="center" w="40" h="40" size="28" color="#f1e4c6" text="练"/>
  </node>
  <glow node="glow" len="60" low="60" high="130" grow="1.04"/>
  <track node="flag" prop="rot"><key f="0" v="-4" ease="inout"/><key f="30" v="4" ease="inout"/><key f="59" v="-4"/></track>
  <clip name="play" from="0" to="59" loop="1"/>
</effect>
