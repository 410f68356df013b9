<!-- Thunder Roar: a bolt strikes down above the hero. -->
<effect out="page/battle/skills/animate/tx_leiMing_use.csb" kind="timeline" w="240" h="300">
  <sprite name="glow" at="center" image="fx/glow.png" w="220" h="220" opacity="0"/>
  <sprite name="bolt" at="center" image="fx/skill_bolt.png" opacity="0"/>
  <flash node="glow" len="10" peak="255"/>
  <stamp node="bolt" from="2" len="8" big="1.8"/>
  <fade node="bolt" from="12" len="10" start="255" to="0"/>
  <burst image="fx/mote.png" from="4" len="14" count="8" radius="120"/>
  <clip name="play" from="0" to="23" loop="0"/>
</effect>
