<!-- A lady summoned: the clues swirl together ("animation_heCheng", her portrait fades in at the event
     "playConAction"), then a steady glow ("animation_guang"). -->
<effect out="page/harem/animation/tx_nvHeCheng.csb" kind="timeline" w="400" h="400">
  <sprite name="ring" at="center" image="fx/ring.png" w="300" h="300"/>
  <sprite name="glow" at="center" image="fx/glow.png" w="300" h="360" opacity="0"/>
  <sprite name="banner" at="center" dy="-165" image="page/harem/animation/bannerSummon.png" w="240" h="48" visible="0"/>
  <spin node="ring" from="0" len="30" turns="1"/>
  <pop node="ring" from="0" len="12" over="1.3"/>
  <burst image="page/harem/animation/petal.png" from="4" len="22" count="14" radius="200" size="0.5"/>
  <fade node="ring" from="22" len="8" to="0"/>
  <fade node="glow" from="20" len="10" start="0" to="110"/>
  <track node="banner" prop="visible"><key f="0" v="0" ease="step"/><key f="30" v="1" ease="step"/></track>
  <banner node="banner" from="30" len="12"/>
  <event f="25" name="playConAction"/>
  <glow node="glow" from="50" len="40" low="60" high="120" grow="1.05"/>
  <clip name="animation_heCheng" from="0" to="49"/>
  <clip name="animation_guang" from="50" to="89" loop="1"/>
</effect>
