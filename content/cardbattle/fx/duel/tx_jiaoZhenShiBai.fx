<!-- The enemy turns a challenge down: a dark banner shakes and fades. -->
<effect out="page/animation/tx_jiaoZhenShiBai.csb" kind="timeline" w="560" h="240">
  <image name="ribbon" at="center" image="ui/ribbon_jade.png" scale9="64,30,64,30" w="500" h="120">
    <text style="title" at="center" dy="2" w="420" h="70" size="44" color="paper" text="Challenge refused"/>
  </image>
  <banner node="ribbon" len="10"/>
  <shake node="ribbon" from="12" len="12" amp="8" times="4"/>
  <fade node="ribbon" from="40" len="14" to="0"/>
  <clip name="animation_jiaoZhenShiBai" from="0" to="55"/>
</effect>
