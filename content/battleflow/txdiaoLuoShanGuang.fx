<!-- The shimmer under a purse or ration bag that a fallen bandit dropped: a soft golden glow that
     keeps pulsing until the player picks the drop up. -->
<effect out="page/battle/animation/txdiaoLuoShanGuang.csb" kind="armature" w="160" h="160">
  <sprite name="glow" at="center" image="fx/glow.png" w="160" h="160"/>
  <sprite name="ring" at="center" image="fx/ring.png" w="120" h="120"/>
  <glow node="glow" len="40" low="130" high="255" grow="1.12"/>
  <spin node="ring" len="80" turns="1"/>
  <clip name="animation_shanGuang" from="0" to="79" loop="1"/>
</effect>
