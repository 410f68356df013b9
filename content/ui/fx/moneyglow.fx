<!-- The glow behind the money icons of the top menu: stamina, copper and ingots, one clip each. -->
<effect out="page/animation/tx_zjmTLY.csb" kind="timeline" w="80" h="80">
  <sprite name="glow" at="center" image="fx/glow.png" w="90" h="90"/>
  <!-- The copper clip carries the coin itself: the icon under it is cleared. -->
  <sprite name="coin" at="center" image="ui/icon_copper.png" w="44" h="44" visible="0"/>
  <track node="coin" prop="visible"><key f="0" v="0" ease="step"/><key f="40" v="1" ease="step"/><key f="80" v="0" ease="step"/></track>
  <track node="glow" prop="color">
    <key f="0" v="#f1e4c6" ease="step"/><key f="40" v="#d9ab4e" ease="step"/><key f="80" v="#f5d36b" ease="step"/>
  </track>
  <track node="glow" prop="opacity">
    <key f="0" v="90"/><key f="20" v="200"/><key f="39" v="90" ease="step"/>
    <key f="40" v="90"/><key f="60" v="200"/><key f="79" v="90" ease="step"/>
    <key f="80" v="90"/><key f="100" v="200"/><key f="119" v="90"/>
  </track>
  <clip name="animation_zjmTLYliangCao" from="0" to="39" loop="1"/>
  <clip name="animation_zjmTLYliangTongBi" from="40" to="79" loop="1"/>
  <clip name="animation_zjmTLYliangYuanBao" from="80" to="119" loop="1"/>
</effect>
