<!-- The cancel button of the match wait: a red button that pulses gently while the search goes on. -->
<effect out="page/animation/tx_pvpQuXiaoChengNianBan.csb" kind="timeline" w="240" h="90">
  <image name="face" at="center" image="ui/btn_red_n.png" scale9="28,28,28,28" w="240" h="90">
    <text style="title" at="center" w="200" h="54" size="32" text="Cancel"/>
  </image>
  <glow node="face" len="40" low="210" high="255" grow="1.04"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
