<!-- One star of a won stage lands in its slot with a spark. -->
<effect out="page/animation/tx_xingXingFang.csb" kind="armature" w="160" h="160">
  <image name="flash" at="center" image="fx/glow.png" w="150" h="150" opacity="0"/>
  <image name="star" at="center" image="ui/star.png" w="96" h="96"/>
  <stamp node="star" len="10" big="2"/>
  <flash node="flash" from="6" len="10"/>
  <burst image="fx/mote.png" from="8" len="14" count="8" radius="80"/>
  <clip name="land" from="0" to="22" loop="0"/>
</effect>
