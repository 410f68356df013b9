<!-- A great find: a ring of gold opens behind the card and sparks fly. -->
<effect out="page/animation/tx_jgGaoJie.csb" kind="timeline" w="300" h="300">
  <sprite name="glow" at="center" image="fx/glow.png" w="300" h="300" opacity="0"/>
  <sprite name="ring" at="center" image="fx/ring.png" w="240" h="240" opacity="0"/>
  <track node="glow" prop="color"><key f="0" v="#f0a040" ease="step"/></track>
  <track node="ring" prop="color"><key f="0" v="#f5d36b" ease="step"/></track>
  <flash node="glow" len="14"/>
  <pop node="ring" len="10" over="1.5"/>
  <fade node="ring" len="4" start="0" to="255"/>
  <burst image="fx/mote.png" from="2" len="18" count="14" radius="160"/>
  <fade node="ring" from="14" len="10" to="0"/>
</effect>
