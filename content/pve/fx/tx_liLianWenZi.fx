<!-- The word by a training trip's building or button: "Away" while the hero trains on the road (frames
     0 to 130), "Trip done" once he has come home (frames 150 to 255). The words stand on a dark plate
     and their boxes are taller than the words, so the text keeps its size instead of shrinking to fit. -->
<effect out="page/animation/tx_liLianWenZi.csb" kind="timeline" w="150" h="56">
  <image name="plate" at="center" image="page/liLianDi.png" w="150" h="48"/>
  <text name="away" style="small" at="center" w="146" h="56" size="30" color="paper" outline="#1f1a17,2" text="Away"/>
  <text name="back" style="small" at="center" w="146" h="56" size="28" color="gold" outline="#1f1a17,2" text="Trip done"/>
  <track node="away" prop="opacity"><key f="0" v="255"/><key f="65" v="190"/><key f="130" v="255"/><key f="140" v="0"/></track>
  <track node="back" prop="opacity"><key f="0" v="0"/><key f="140" v="0"/><key f="150" v="255"/><key f="200" v="200"/><key f="255" v="255"/></track>
  <clip name="away" from="0" to="130" loop="1"/>
  <clip name="back" from="150" to="255" loop="1"/>
</effect>
