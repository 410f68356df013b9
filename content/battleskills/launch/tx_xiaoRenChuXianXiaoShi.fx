<!-- The figure appears and vanishes in a puff of cloud. -->
<effect out="page/battle/animation/tx_xiaoRenChuXianXiaoShi.csb" kind="timeline" w="120" h="120">
  <sprite name="cloud" at="center" image="fx/cloud.png" w="100" h="70" opacity="0"/>
  <sprite name="glow" at="center" image="fx/glow.png" w="110" h="110" opacity="0"/>
  <pop node="cloud" from="0" len="10" over="1.3"/>
  <fade node="cloud" from="10" len="8" start="255" to="0"/>
  <flash node="glow" from="0" len="14" peak="200"/>
  <pop node="cloud" from="20" len="10" over="1.3"/>
  <fade node="cloud" from="30" len="8" start="255" to="0"/>
  <flash node="glow" from="20" len="14" peak="200"/>
  <clip name="animation_nanChuXian" from="0" to="18"/>
  <clip name="animation_nvChuXian" from="0" to="18"/>
  <clip name="animation_nanXiaoShi" from="20" to="38"/>
  <clip name="animation_nvXiaoShi" from="20" to="38"/>
</effect>
