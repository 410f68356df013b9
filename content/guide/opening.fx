<!-- The opening dialogue: the guide girl tells the new lord where he stands, line by line, and a finger
     asks for the touch that begins the battle. -->
<effect out="page/guides/tx_kaiChangDuiBai.csb" kind="timeline" w="720" h="1280">
  <sprite name="girl" at="center" dx="-220" dy="200" image="page/battle/general/tx_zhaoshouGirl.png"/>
  <image name="scroll" style="lacquer" at="center" dy="-200" w="660" h="520">
    <text name="title" style="title" at="top" dy="-44" w="560" h="56" text="The Yellow Turbans rise"/>
    <text name="line1" style="body light" at="top" dy="-120" w="580" h="90" size="28" text="Zhang Jiao's rebels burn the villages of the north, my lord."/>
    <text name="line2" style="body light" at="top" dy="-215" w="580" h="90" size="28" text="Sun Ce and Da Qiao ride with us. I will fight at your side."/>
    <text name="line3" style="body gold" at="top" dy="-310" w="580" h="90" size="28" text="Follow my hand, and the rebels will break!"/>
    <text name="tap" style="caption light" at="bottom" dy="40" w="580" h="40" align="center" text="Tap to begin the battle"/>
  </image>
  <sprite name="finger" at="center" dx="250" dy="-440" image="page/guides/guide_hand.png"/>
  <pop node="scroll" from="0" len="12"/>
  <track node="scroll/line1" prop="opacity"><key f="0" v="0"/><key f="14" v="0"/><key f="30" v="255"/></track>
  <track node="scroll/line2" prop="opacity"><key f="0" v="0"/><key f="44" v="0"/><key f="60" v="255"/></track>
  <track node="scroll/line3" prop="opacity"><key f="0" v="0"/><key f="74" v="0"/><key f="90" v="255"/></track>
  <track node="scroll/tap" prop="opacity"><key f="0" v="0"/><key f="100" v="0"/><key f="110" v="255"/></track>
  <track node="finger" prop="opacity"><key f="0" v="0"/><key f="100" v="0"/><key f="110" v="255"/></track>
  <move node="finger" from="121" len="10" dx="-12" dy="12"/>
  <move node="finger" from="131" len="10" dx="12" dy="-12"/>
  <clip name="animation_wenZi1" from="0" to="119"/>
  <clip name="animation_shouZhi1" from="120" to="141" loop="1"/>
</effect>
