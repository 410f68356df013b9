<!-- A soul stone among the spoils shimmers. -->
<effect out="page/animation/tx_hsHuoDe.csb" kind="armature" w="90" h="90">
  <image name="glow" at="center" image="fx/glow_jade.png" w="86" h="86"/>
  <glow node="glow" len="40" low="40" high="140"/>
  <clip name="shimmer" from="0" to="39" loop="1"/>
</effect>
