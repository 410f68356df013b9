<!-- One general token: its pennant sways gently in its slot. -->
<effect out="page/cardBattle/animation/tx_tieXueLingQiZi.csb" kind="timeline" w="60" h="60">
  <image name="glow" at="center" image="fx/glow.png" w="60" h="60" opacity="90"/>
  <image name="flag" at="center" image="page/cardBattle/general/kp_token.png" w="56" h="56"/>
  <track node="flag" prop="rot"><key f="0" v="-4" ease="inout"/><key f="40" v="4" ease="inout"/><key f="79" v="-4"/></track>
  <clip name="play" from="0" to="79" loop="1"/>
</effect>
