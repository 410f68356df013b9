<!-- A unit open to a swipe: a soft gold pulse around it. -->
<effect out="page/battle/units/tx_keGongJiShiShanGuang.csb" kind="armature" w="160" h="160">
  <sprite name="glow" at="center" image="fx/glow.png" w="160" h="160" opacity="120"/>
  <glow node="glow" len="40" low="60" high="180"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
