<!-- The microphone test passed: a glow behind the confirm button and the words that praise the blow. -->
<effect out="page/guides/tx_huoDeWuJiangUi.csb" kind="timeline" w="600" h="600">
  <sprite name="glow" at="center" image="fx/glow.png" w="520" h="520"/>
  <glow node="glow" from="0" len="200" low="150" high="255" grow="1.1"/>
</effect>
