<!-- A duel begins: a red banner with the word stamps onto the field and a slash crosses it. -->
<effect out="page/animation/tx_jiaoZhenChengGong.csb" kind="timeline" w="560" h="240">
  <image name="glow" at="center" image="fx/glow.png" w="560" h="240" opacity="0"/>
  <image name="ribbon" at="center" image="ui/ribbon_red.png" scale9="64,30,64,30" w="460" h="120">
    <text style="title" at="center" dy="2" w="360" h="76" size="56" color="gold" text="Duel!"/>
  </image>
  <stamp node="ribbon" len="12" big="2.2"/>
  <flash node="glow" from="8" len="16" peak="220"/>
  <slash from="14" len="12" angle="-25" size="1.6"/>
  <glow node="glow" from="26" len="30" low="80" high="200"/>
  <clip name="animation_jiaoZhenChengGong" from="0" to="59"/>
</effect>
