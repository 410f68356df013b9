<!-- The launch mode's little picture beside its hint: a tap ring with an arrow sliding out for the touch
     mode (animation_huaPing), a blower with a puff of air for the blow mode (animation_chuiQi). -->
<effect out="page/animation/tx_WJSXchuiQiHuaDong.csb" kind="timeline" w="80" h="80">
  <sprite name="ring" at="center" image="fx/tap_ring.png" w="60" h="60"/>
  <sprite name="arrow" at="center" image="fx/launch_redArrow.png" w="36" h="22"/>
  <sprite name="blower" at="center" image="fx/launch_blower_m.png" w="60" h="60"/>
  <sprite name="puff" at="center" image="fx/mote.png" w="22" h="22"/>
  <track node="ring" prop="opacity"><key f="0" v="255"/><key f="20" v="130"/><key f="39" v="255"/><key f="40" v="0"/><key f="79" v="0"/></track>
  <track node="arrow" prop="opacity"><key f="0" v="255"/><key f="39" v="60"/><key f="40" v="0"/><key f="79" v="0"/></track>
  <track node="arrow" prop="x"><key f="0" v="36" ease="out"/><key f="39" v="60"/><key f="40" v="40"/></track>
  <track node="blower" prop="opacity"><key f="0" v="0"/><key f="39" v="0"/><key f="40" v="255"/><key f="79" v="255"/></track>
  <track node="puff" prop="opacity"><key f="0" v="0"/><key f="39" v="0"/><key f="40" v="255"/><key f="79" v="0"/></track>
  <track node="puff" prop="x"><key f="0" v="50"/><key f="40" v="50" ease="out"/><key f="79" v="78"/></track>
  <clip name="animation_huaPing" from="0" to="39" loop="1"/>
  <clip name="animation_chuiQi" from="40" to="79" loop="1"/>
</effect>
