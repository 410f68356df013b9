<!-- Over the power gauge while the computer aims: a small jade seal that pulses. -->
<effect out="page/battle/animation/tx_dncqNv.csb" kind="timeline" w="120" h="80">
  <image name="seal" at="center" image="page/battle/general/hud_autoOn.png" w="110" h="80"/>
  <glow node="seal" len="40" low="170" high="255" grow="1.06"/>
  <clip name="animation_dianNaoChui" from="0" to="39" loop="1"/>
</effect>
