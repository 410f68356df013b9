<!-- The face of a switch-hero button (the button's own picture gives way to it) under its glow: bright
     when switching is offered, faint otherwise. The button's label is a child text above this. -->
<effect out="page/animation/tx_fbQieHuanWuJiangAnNiu.csb" kind="timeline" w="200" h="100">
  <sprite name="glow" at="center" image="fx/glow.png" w="210" h="110"/>
  <image name="face" at="center" image="ui/btn_gold_n.png" scale9="30,30,30,30" w="160" h="72"/>
  <track node="glow" prop="opacity">
    <key f="0" v="120"/><key f="20" v="255"/><key f="39" v="120" ease="step"/>
    <key f="40" v="40"/><key f="60" v="70"/><key f="79" v="40"/>
  </track>
  <clip name="animation_huanWuJiang" from="0" to="39" loop="1"/>
  <clip name="animation_huanWuJiangx" from="40" to="79" loop="1"/>
</effect>
