<!-- The join button's swords: two blades crossed over the label, glinting in turn. -->
<effect out="page/animation/tx_paiWeiSaiDao.csb" kind="timeline" w="120" h="60">
  <sprite name="glint" at="center" image="fx/glow.png" w="110" h="54" opacity="0"/>
  <sprite name="spark" at="center" dx="30" dy="10" image="fx/mote.png" w="22" h="22" opacity="0"/>
  <glow node="glint" len="40" low="40" high="170" grow="1.06"/>
  <flash node="spark" from="10" len="12" peak="255"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
