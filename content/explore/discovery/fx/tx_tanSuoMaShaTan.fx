<!-- The horse on the road, afternoon, over sand: the country scrolls past under a trotting rider, looping. -->
<effect out="page/animation/discovery/tx_tanSuoMaShaTan.csb" kind="timeline" w="620" h="300">
  <sprite name="land1" at="center" image="page/general/tsDiShaTan.png"/>
  <sprite name="land2" at="center" dx="620" image="page/general/tsDiShaTan.png" sx="-1"/>
  <sprite name="rider" at="bottom" dy="18" image="page/general/tsQiMa.png"/>
  <track node="land1" prop="x"><key f="0" v="310"/><key f="120" v="-310"/><key f="121" v="930"/><key f="240" v="310"/></track>
  <track node="land2" prop="x"><key f="0" v="930"/><key f="120" v="310"/><key f="240" v="-310"/></track>
  <track node="rider" prop="y"><key f="0" v="103"/><key f="5" v="109"/><key f="10" v="103"/><key f="15" v="109"/><key f="20" v="103"/><key f="25" v="109"/><key f="30" v="103"/><key f="35" v="109"/><key f="40" v="103"/><key f="45" v="109"/><key f="50" v="103"/><key f="55" v="109"/><key f="60" v="103"/><key f="65" v="109"/><key f="70" v="103"/><key f="75" v="109"/><key f="80" v="103"/><key f="85" v="109"/><key f="90" v="103"/><key f="95" v="109"/><key f="100" v="103"/><key f="105" v="109"/><key f="110" v="103"/><key f="115" v="109"/><key f="120" v="103"/><key f="125" v="109"/><key f="130" v="103"/><key f="135" v="109"/><key f="140" v="103"/><key f="145" v="109"/><key f="150" v="103"/><key f="155" v="109"/><key f="160" v="103"/><key f="165" v="109"/><key f="170" v="103"/><key f="175" v="109"/><key f="180" v="103"/><key f="185" v="109"/><key f="190" v="103"/><key f="195" v="109"/><key f="200" v="103"/><key f="205" v="109"/><key f="210" v="103"/><key f="215" v="109"/><key f="220" v="103"/><key f="225" v="109"/><key f="230" v="103"/><key f="235" v="109"/><key f="240" v="103"/></track>
  <clip name="animation_walk" from="0" to="239" loop="1"/>
</effect>
