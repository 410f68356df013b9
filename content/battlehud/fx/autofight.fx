<!-- The auto-fight switch: A while the computer fights (lit, breathing), B while the player does. -->
<effect out="page/battle/animation/tx_ziDongZhanDou.csb" kind="timeline" w="146" h="107">
  <sprite name="off" at="center" image="page/battle/general/hud_autoOff.png"/>
  <sprite name="on" at="center" image="page/battle/general/hud_autoOn.png"/>
  <track node="on" prop="visible"><key f="0" v="1" ease="step"/><key f="40" v="0"/></track>
  <track node="off" prop="visible"><key f="0" v="0" ease="step"/><key f="40" v="1"/></track>
  <track node="on" prop="opacity"><key f="0" v="200" ease="inout"/><key f="20" v="255" ease="inout"/><key f="39" v="200"/></track>
  <clip name="animation_ziDongZhanDouA" from="0" to="39" loop="1"/>
  <clip name="animation_ziDongZhanDouB" from="40" to="41" loop="1"/>
</effect>
