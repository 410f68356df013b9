<!-- One energy point: a gold mote that glows softly. -->
<effect out="page/cardBattle/animation/tx_jiangJunLingYuan.csb" kind="timeline" w="30" h="30">
  <image name="mote" at="center" image="fx/mote.png" w="26" h="26"/>
  <image name="glow" at="center" image="fx/glow.png" w="30" h="30" opacity="120"/>
  <glow node="glow" len="40" low="80" high="230"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
