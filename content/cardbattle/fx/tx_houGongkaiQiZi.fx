<!-- A new lord's first victory, with a word on the inner court ahead: a banner and a line, then it fades. -->
<effect out="page/animation/tx_houGongkaiQiZi.csb" kind="timeline" w="560" h="320">
  <image name="glow" at="center" image="fx/glow.png" w="560" h="320" opacity="0"/>
  <image name="card" style="paper" at="center" w="520" h="260">
    <use piece="ribbon" at="top" dy="30" w="420" text="First victory!"/>
    <text style="body" at="center" dy="-30" w="460" h="110" text="Rise to level 5 and the Inner Court in town opens its doors: music, tea and conversation."/>
  </image>
  <flash node="glow" len="24" peak="220"/>
  <pop node="card" len="12"/>
  <burst image="fx/mote.png" from="4" len="20" count="12" radius="260"/>
  <glow node="card" from="14" len="80" low="235" high="255" grow="1.02"/>
  <fade node="card" from="100" len="12" start="255" to="0"/>
  <clip name="animation_houGongKaiQiZi" from="0" to="112"/>
</effect>
