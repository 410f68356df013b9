<!-- A star advance, first beat: a column of gold light rises under the new picture, once. -->
<effect out="page/animation/tx_shengXingA.csb" kind="armature" w="560" h="560">
  <sprite name="flare" at="center" image="fx/glow.png" w="560" h="560" opacity="0"/>
  <sprite name="ring" at="center" image="fx/ring.png" w="320" h="320" opacity="0"/>
  <track node="flare" prop="color"><key f="0" v="#f5d36b" ease="step"/></track>
  <track node="ring" prop="color"><key f="0" v="#d9ab4e" ease="step"/></track>
  <fade node="flare" len="8" start="0" to="255"/>
  <pop node="ring" len="12" over="1.6"/>
  <fade node="ring" from="2" len="6" start="0" to="255"/>
  <burst image="fx/mote.png" from="4" len="20" count="18" radius="260" size="1.3"/>
  <fade node="flare" from="20" len="10" to="0"/>
  <fade node="ring" from="22" len="8" to="0"/>
  <clip name="play" from="0" to="30" loop="0"/>
</effect>
