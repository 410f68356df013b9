<!-- The wind beside the fan: streaks that blow away from it (the game turns the whole toward the wind). -->
<effect out="page/battle/animation/txFCyu.csb" kind="armature" w="130" h="60">
  <sprite name="s1" x="60" y="42" image="page/battle/general/hud_windStreak.png" w="110" h="22"/>
  <sprite name="s2" x="70" y="18" image="page/battle/general/hud_windStreak.png" w="90" h="18"/>
  <track node="s1" prop="x"><key f="0" v="40"/><key f="30" v="90"/></track>
  <track node="s1" prop="opacity"><key f="0" v="0"/><key f="10" v="255"/><key f="30" v="0"/></track>
  <track node="s2" prop="x"><key f="0" v="60"/><key f="15" v="60"/><key f="40" v="110"/></track>
  <track node="s2" prop="opacity"><key f="0" v="0"/><key f="15" v="0"/><key f="25" v="230"/><key f="40" v="0"/></track>
  <clip name="play" from="0" to="40" loop="1"/>
</effect>
