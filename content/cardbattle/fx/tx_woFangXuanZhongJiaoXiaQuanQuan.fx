<!-- The ring round the acting hero's pedestal: frames 0-90 the ring on the ground, under the card; frames
     200-290 its light over the card's foot. -->
<effect out="page/animation/tx_woFangXuanZhongJiaoXiaQuanQuan.csb" kind="timeline" w="240" h="100">
  <image name="ring" at="center" image="fx/ring.png" w="230" h="84" opacity="0"/>
  <image name="shine" at="center" dy="6" image="fx/glow.png" w="200" h="60" opacity="0"/>
  <glow node="ring" from="0" len="90" low="110" high="240" grow="1.05"/>
  <glow node="shine" from="200" len="90" low="20" high="90" grow="1.04"/>
</effect>
