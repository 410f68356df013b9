<!-- Wild Charge: a red glow burns around the charging hero. -->
<effect out="page/battle/skills/animate/tx_yeMan_charge.csb" kind="timeline" w="260" h="260">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="240" h="240" opacity="120"/>
  <glow node="glow" len="20" low="90" high="210" grow="1.1"/>
  <clip name="play" from="0" to="19" loop="1"/>
</effect>
