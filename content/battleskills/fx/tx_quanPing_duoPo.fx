<!-- Soul Snatch: the full-screen show before the skill plays. -->
<effect out="page/battle/skills/animate/tx_quanPing_duoPo.csb" kind="timeline" w="720" h="360">
  <sprite name="band" at="center" image="ui/panel_lacquer.png" scale9="40,40,40,40" w="760" h="240" opacity="0"/>
  <sprite name="edgeTop" at="center" dy="122" image="ui/white.png" w="720" h="6" color="#d9ab4e" opacity="0"/>
  <sprite name="edgeBottom" at="center" dy="-122" image="ui/white.png" w="720" h="6" color="#d9ab4e" opacity="0"/>
  <sprite name="glow" at="center" dx="120" image="fx/glow.png" w="360" h="300" opacity="0"/>
  <node name="seal" at="center" dx="120" dy="20" w="150" h="150">
    <sprite name="disc" at="center" image="fx/skill_seal.png" w="150" h="150" color="#8a52b8"/>
    <text name="glyph" at="center" w="120" h="120" size="92" color="#f1e4c6" text="魄"/>
  </node>
  <text name="title" at="center" dx="120" dy="-84" w="420" h="56" size="40" color="#d9ab4e" text="Soul Snatch" shadow="#000000,2,-2"/>
  <track node="band" prop="sx"><key f="0" v="0.2" ease="out"/><key f="8" v="1"/></track>
  <track node="band" prop="opacity"><key f="0" v="0"/><key f="6" v="225"/><key f="50" v="225"/><key f="60" v="0"/></track>
  <track node="edgeTop" prop="opacity"><key f="0" v="0"/><key f="8" v="255"/><key f="50" v="255"/><key f="60" v="0"/></track>
  <track node="edgeBottom" prop="opacity"><key f="0" v="0"/><key f="8" v="255"/><key f="50" v="255"/><key f="60" v="0"/></track>
  <stamp node="seal" from="6" len="10" big="2.4"/>
  <flash node="glow" from="10" len="20" peak="200"/>
  <track node="title" prop="opacity"><key f="0" v="0"/><key f="14" v="0"/><key f="20" v="255"/><key f="50" v="255"/><key f="60" v="0"/></track>
  <track node="seal" prop="opacity"><key f="16" v="255"/><key f="50" v="255"/><key f="60" v="0"/></track>
  <clip name="play" from="0" to="61" loop="0"/>
</effect>
