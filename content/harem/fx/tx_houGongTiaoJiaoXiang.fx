<!-- The incense burns: curls of smoke rise and fade. -->
<effect out="page/harem/animation/tx_houGongTiaoJiaoXiang.csb" kind="timeline" w="150" h="164">
  <sprite name="glow" at="center" image="fx/glow.png" w="160" h="170"/>
  <sprite name="s1" at="center" image="page/harem/animation/smoke.png" w="50" h="80"/>
  <sprite name="s2" at="center" image="page/harem/animation/smoke.png" w="40" h="64"/>
  <glow node="glow" len="40" low="90" high="200" grow="1.06"/>
  <float node="s1" from="0" len="40" rise="70"/>
  <float node="s2" from="20" len="40" rise="60"/>
  <clip name="play" from="0" to="59" loop="1"/>
</effect>
