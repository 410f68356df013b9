<!-- The tombstone over a fallen hero's card: it falls onto the card ("animation_wuJiangSiWangMuBei"), stands
     with a faint breath of light while the hero may still rise ("animation_wuJiangDengDaiFuHuo", looping),
     and, when he rises, lifts off in a glow and fades ("animation_wuJiangFuHuo"). -->
<effect out="page/animation/tx_kaPaiMuBei.csb" kind="timeline" w="150" h="196">
  <image name="glow" at="center" image="fx/glow.png" w="150" h="150" opacity="0"/>
  <image name="stone" at="center" dy="6" image="page/cardBattle/general/kp_tomb.png" w="112" h="136"/>
  <stamp node="stone" from="0" len="12" big="2.2"/>
  <glow node="glow" from="14" len="40" low="0" high="70"/>
  <flash node="glow" from="56" len="16" peak="230"/>
  <move node="stone" from="56" len="20" dx="0" dy="60"/>
  <fade node="stone" from="60" len="16" start="255" to="0"/>
  <clip name="animation_wuJiangSiWangMuBei" from="0" to="13"/>
  <clip name="animation_wuJiangDengDaiFuHuo" from="14" to="53" loop="1"/>
  <clip name="animation_wuJiangFuHuo" from="56" to="76"/>
</effect>
