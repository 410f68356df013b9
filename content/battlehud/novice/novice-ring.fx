<!-- The ring of light behind the novice badge's portrait, and behind the hero a card battle's reward hint promises. -->
<effect out="page/battle/animation/tx_wuJiangShengJiJiangLiGuangQuan.csb" kind="timeline" w="150" h="150">
  <sprite name="ring" at="center" image="fx/ring.png" w="140" h="140"/>
  <spin node="ring" len="80" turns="1"/>
  <glow node="ring" len="40" low="150" high="255" grow="1.05"/>
  <clip name="play" from="0" to="79" loop="1"/>
</effect>
