<!-- The weather "Overcast": its seal breathes while it drifts across the field. -->
<effect out="page/battle/animation/txyin.csb" kind="armature" w="260" h="200">
  <sprite name="seal" at="center" image="page/battle/weather/wx_YinTian.png" w="260" h="200"/>
  <glow node="seal" len="40" low="200" high="255" grow="1.05"/>
  <clip name="play" from="0" to="40" loop="1"/>
</effect>
