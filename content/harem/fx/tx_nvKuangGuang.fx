<!-- The glow around a lady who may be sent for. -->
<effect out="page/harem/animation/tx_nvKuangGuang.csb" kind="timeline" w="300" h="390">
  <sprite name="glow" at="center" image="fx/glow.png" w="320" h="410"/>
  <glow node="glow" len="40" low="110" high="230" grow="1.05"/>
  <burst image="page/harem/animation/petal.png" from="0" len="40" count="6" radius="170" size="0.5"/>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
