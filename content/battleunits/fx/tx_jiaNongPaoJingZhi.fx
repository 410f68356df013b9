<!-- The turret at rest, its fuse glowing. -->
<effect out="page/battle/units/tx_jiaNongPaoJingZhi.csb" kind="armature" w="180" h="160">
  <sprite name="gun" at="center" image="page/battle/units/unit_turret.png"/>
  <sprite name="spark" at="center" dx="0" dy="-10" image="fx/glow.png" w="36" h="36"/>
  <glow node="spark" len="40" low="90" high="255" grow="1.3"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
