<!-- A soft shine that runs over the turn's title ribbon. -->
<effect out="page/harem/animation/tx_hgBiaoTiKuang.csb" kind="timeline" w="440" h="86">
  <sprite name="shine" at="center" image="fx/glow.png" w="200" h="70"/>
  <track node="shine" prop="x"><key f="0" v="60" ease="inout"/><key f="40" v="380" ease="inout"/><key f="80" v="60"/></track>
  <glow node="shine" len="80" low="60" high="160" grow="1.1"/>
  <clip name="play" from="0" to="79" loop="1"/>
</effect>
