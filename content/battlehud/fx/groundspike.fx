<!-- A spike bursting from the ground where a hero stands outside the battle range. -->
<effect out="page/battle/animation/tx_diMianDeCi.csb" kind="timeline" w="40" h="60">
  <sprite name="spike" x="20" y="20" image="page/battle/general/hud_spike.png" w="36" h="52"/>
  <track node="spike" prop="sy"><key f="0" v="0" ease="backout"/><key f="6" v="1"/><key f="18" v="1" ease="in"/><key f="26" v="0"/></track>
  <clip name="play" from="0" to="26"/>
</effect>
