<!-- The ring round one of the player's cards while a skill aims at it: a jade frame that breathes. The
     effect stands 30 points below the card's middle, the frame round the whole card. -->
<effect out="page/animation/tx_woFangShouJiQuanQuan.csb" kind="timeline" w="172" h="230">
  <image name="ring" at="center" dy="30" image="page/cardBattle/general/kp_aimOwn.png" w="168" h="214" opacity="0"/>
  <glow node="ring" from="0" len="40" low="140" high="255" grow="1.03"/>
</effect>
