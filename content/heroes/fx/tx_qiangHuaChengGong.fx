<!-- Strengthened: a gold flash with a seal stamped over the equipment, once. -->
<effect out="page/animation/tx_qiangHuaChengGong.csb" kind="armature" w="520" h="520">
  <sprite name="flare" at="center" image="fx/glow.png" w="520" h="520" opacity="0"/>
  <sprite name="ring" at="center" image="fx/ring.png" w="300" h="300" opacity="0"/>
  <text name="word" at="center" w="360" h="90" size="64" color="gold" outline="redDark,3" text="@ui:strengthen.go" opacity="0"/>
  <track node="flare" prop="color"><key f="0" v="#f5d36b" ease="step"/></track>
  <fade node="flare" len="6" start="0" to="255"/>
  <pop node="ring" len="10" over="1.5"/>
  <fade node="ring" from="1" len="6" start="0" to="255"/>
  <stamp node="word" from="4" len="10"/>
  <fade node="word" from="4" len="4" start="0" to="255"/>
  <burst image="fx/mote.png" from="6" len="22" count="14" radius="240" size="1.2"/>
  <fade node="flare" from="18" len="14" to="0"/>
  <fade node="ring" from="20" len="12" to="0"/>
  <fade node="word" from="34" len="8" to="0"/>
  <clip name="play" from="0" to="42" loop="0"/>
</effect>
