<!-- The tapping hand over a guide's target: the ring pulses while the finger presses on it. -->
<effect out="page/guides/tx_shouZhiDianDong.csb" kind="timeline" w="180" h="180">
  <sprite name="ring" at="center" image="page/guides/guide_ring.png"/>
  <sprite name="hand" at="center" dx="38" dy="-54" image="page/guides/guide_hand.png"/>
  <track node="ring" prop="scale"><key f="0" v="0.7" ease="out"/><key f="16" v="1.05"/><key f="39" v="0.7"/></track>
  <track node="ring" prop="opacity"><key f="0" v="255" ease="out"/><key f="16" v="120"/><key f="39" v="255"/></track>
  <move node="hand" from="0" len="10" dx="-14" dy="14"/>
  <move node="hand" from="10" len="10" dx="14" dy="-14"/>
</effect>
