<!-- The arrow beside the grade title: it sways outward now and then (the window loops frames 100 to 140). -->
<effect out="page/animation/tx_tongBiShouJiJianTou.csb" kind="timeline" w="80" h="90">
  <sprite name="arrow" at="center" image="page/fief/fdJianTou.png"/>
  <track node="arrow" prop="x"><key f="0" v="40"/><key f="100" v="40"/><key f="110" v="32" ease="out"/><key f="120" v="40"/><key f="130" v="34"/><key f="140" v="40"/></track>
  <clip name="play" from="0" to="140" loop="1"/>
</effect>
