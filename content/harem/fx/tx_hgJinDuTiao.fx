<!-- Motes that drift along the favour bar. -->
<effect out="page/harem/animation/tx_hgJinDuTiao.csb" kind="timeline" w="540" h="40">
  <sprite name="a" at="center" image="page/harem/animation/heartSmall.png" opacity="180"/>
  <sprite name="b" at="center" image="page/harem/animation/heartGoldSmall.png" opacity="160"/>
  <track node="a" prop="x"><key f="0" v="20"/><key f="80" v="520"/></track>
  <track node="b" prop="x"><key f="0" v="300"/><key f="40" v="520" ease="step"/><key f="41" v="20"/><key f="80" v="300"/></track>
  <glow node="a" len="40" low="120" high="220" grow="1.2"/>
  <clip name="play" from="0" to="79" loop="1"/>
</effect>
