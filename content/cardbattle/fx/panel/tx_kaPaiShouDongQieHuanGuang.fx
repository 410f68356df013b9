<!-- The chosen action of a manual round: a gold ring turns round its button. -->
<effect out="page/cardBattle/animation/tx_kaPaiShouDongQieHuanGuang.csb" kind="timeline" w="130" h="130">
  <image name="ring" at="center" image="fx/ring.png" w="126" h="126" color="gold"/>
  <image name="glow" at="center" image="fx/glow.png" w="130" h="130" opacity="110"/>
  <spin node="ring" len="80" turns="1"/>
  <glow node="glow" len="40" low="70" high="170"/>
  <glow node="glow" from="40" len="40" low="70" high="170"/>
  <clip name="play" from="0" to="79" loop="1"/>
</effect>
