<!-- The login scene's emblem: it stamps down out of a burst of light (the opening), then glows and
     breathes for as long as the scene stands (the loop). -->
<effect out="page/animation/tx_dengLuJieMianAB.csb" kind="timeline" w="340" h="340">
  <sprite name="halo" at="center" image="fx/glow.png" w="420" h="420" opacity="0"/>
  <sprite name="emblem" at="center" image="page/general/login_emblem.png"/>
  <stamp node="emblem" from="0" len="14" big="2.2"/>
  <fade node="halo" from="6" len="14" start="0" to="230"/>
  <burst image="fx/mote.png" from="12" len="20" count="12" radius="190"/>
  <track node="halo" prop="opacity"><key f="40" v="230" ease="inout"/><key f="80" v="120" ease="inout"/><key f="120" v="230"/></track>
  <track node="halo" prop="scale"><key f="40" v="1" ease="inout"/><key f="80" v="1.1" ease="inout"/><key f="120" v="1"/></track>
  <track node="emblem" prop="scale"><key f="40" v="1" ease="inout"/><key f="80" v="1.03" ease="inout"/><key f="120" v="1"/></track>
  <clip name="animation_dengLuJieMianA" from="0" to="39"/>
  <clip name="animation_dengLuJieMianB" from="40" to="120" loop="1"/>
</effect>
