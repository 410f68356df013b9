<!-- Dispel: the foe's blessings scatter as red sparks. -->
<effect out="page/battle/skills/animate/tx_quSan_foe.csb" kind="armature" w="220" h="220">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="200" h="200" opacity="0"/>
  <flash node="glow" len="16" peak="200"/>
  <burst image="fx/mote_red.png" len="20" count="12" radius="120"/>
  <clip name="play" from="0" to="21" loop="0"/>
</effect>
