<!-- A card's attributes change: jade chevrons rise through it ("animation_up"), or red ones sink
     ("animation_down"). -->
<effect out="page/animation/tx_shuXinFaZhen.csb" kind="timeline" w="180" h="160">
  <image name="glowUp" at="center" image="fx/glow.png" w="170" h="150" color="#6fd38a" opacity="0"/>
  <image name="glowDown" at="center" image="fx/glow.png" w="170" h="150" color="#ff6a4a" opacity="0"/>
  <image name="up0" at="center" dx="-40" image="fx/kpBuffChevron.png" w="44" h="32" color="#6fd38a" opacity="0"/>
  <image name="down0" at="center" dx="-40" image="fx/kpBuffChevron.png" w="44" h="32" color="#ff6a4a" opacity="0"/>
  <image name="up1" at="center" dx="0" image="fx/kpBuffChevron.png" w="44" h="32" color="#6fd38a" opacity="0"/>
  <image name="down1" at="center" dx="0" image="fx/kpBuffChevron.png" w="44" h="32" color="#ff6a4a" opacity="0"/>
  <image name="up2" at="center" dx="40" image="fx/kpBuffChevron.png" w="44" h="32" color="#6fd38a" opacity="0"/>
  <image name="down2" at="center" dx="40" image="fx/kpBuffChevron.png" w="44" h="32" color="#ff6a4a" opacity="0"/>
  <flash node="glowUp" len="24" peak="150"/>
  <flash node="glowDown" from="30" len="24" peak="150"/>
  <track node="up0" prop="y"><key f="0" v="40" ease="out"/><key f="20" v="130"/></track>
  <track node="up0" prop="opacity"><key f="0" v="0"/><key f="4" v="255"/><key f="14" v="255"/><key f="20" v="0"/></track>
  <track node="down0" prop="rot"><key f="0" v="180" ease="step"/></track>
  <track node="down0" prop="y"><key f="30" v="120" ease="in"/><key f="50" v="30"/></track>
  <track node="down0" prop="opacity"><key f="30" v="0"/><key f="34" v="255"/><key f="44" v="255"/><key f="50" v="0"/></track>
  <track node="up1" prop="y"><key f="3" v="40" ease="out"/><key f="23" v="130"/></track>
  <track node="up1" prop="opacity"><key f="3" v="0"/><key f="7" v="255"/><key f="17" v="255"/><key f="23" v="0"/></track>
  <track node="down1" prop="rot"><key f="0" v="180" ease="step"/></track>
  <track node="down1" prop="y"><key f="33" v="120" ease="in"/><key f="53" v="30"/></track>
  <track node="down1" prop="opacity"><key f="33" v="0"/><key f="37" v="255"/><key f="47" v="255"/><key f="53" v="0"/></track>
  <track node="up2" prop="y"><key f="6" v="40" ease="out"/><key f="26" v="130"/></track>
  <track node="up2" prop="opacity"><key f="6" v="0"/><key f="10" v="255"/><key f="20" v="255"/><key f="26" v="0"/></track>
  <track node="down2" prop="rot"><key f="0" v="180" ease="step"/></track>
  <track node="down2" prop="y"><key f="36" v="120" ease="in"/><key f="56" v="30"/></track>
  <track node="down2" prop="opacity"><key f="36" v="0"/><key f="40" v="255"/><key f="50" v="255"/><key f="56" v="0"/></track>
  <clip name="animation_up" from="0" to="27"/>
  <clip name="animation_down" from="30" to="57"/>
</effect>
