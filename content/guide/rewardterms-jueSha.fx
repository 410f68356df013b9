<!-- A goal of the battle's reward terms: defeat an enemy. Its seal beats while the page is open. -->
<effect out="page/guides/tx_xsydJiangLiTiaoJian_jueSha.csb" kind="timeline" w="130" h="130">
  <sprite name="seal" at="center" image="page/guides/jltj_jue.png"/>
  <glow node="seal" from="0" len="40" low="220" high="255" grow="1.08"/>
  <clip name="animation_jueSha" from="0" to="39" loop="1"/>
</effect>
