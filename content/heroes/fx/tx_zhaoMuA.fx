<!-- A hero answers the tavern's call: light bursts open across the dark, once. -->
<effect out="page/animation/tx_zhaoMuA.csb" kind="armature" w="640" h="640">
  <sprite name="flare" at="center" image="fx/glow.png" w="640" h="640" opacity="0"/>
  <sprite name="ring" at="center" image="fx/ring.png" w="360" h="360" opacity="0"/>
  <track node="flare" prop="color"><key f="0" v="#f5d36b" ease="step"/></track>
  <track node="ring" prop="color"><key f="0" v="#d9ab4e" ease="step"/></track>
  <fade node="flare" len="8" start="0" to="255"/>
  <pop node="ring" len="10" over="1.4"/>
  <fade node="ring" from="2" len="6" start="0" to="255"/>
  <burst image="fx/mote.png" from="4" len="20" count="16" radius="280" size="1.4"/>
  <fade node="flare" from="20" len="12" to="0"/>
  <fade node="ring" from="22" len="10" to="0"/>
  <clip name="play" from="0" to="33" loop="0"/>
</effect>
