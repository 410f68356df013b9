<!-- The arena's chest: each kind waits, rocking gently under a soft glow, for its tap
     (animation_dianJiZi...), then bursts open in a spray of gold (animation_tong, _tie, _yin, _jin). -->
<effect out="page/animation/tx_kaiBaoXiangDongHua.csb" kind="timeline" w="240" h="220">
  <sprite name="glow" at="center" image="fx/glow.png" w="240" h="220" opacity="0"/>
  <sprite name="shut_tong" at="center" image="page/pvp/jjcBox_tong.png" w="144" h="126" opacity="0"/>
  <sprite name="open_tong" at="center" image="page/pvp/jjcBox_tongKai.png" w="144" h="126" opacity="0"/>
  <sprite name="shut_tie" at="center" image="page/pvp/jjcBox_tie.png" w="144" h="126" opacity="0"/>
  <sprite name="open_tie" at="center" image="page/pvp/jjcBox_tieKai.png" w="144" h="126" opacity="0"/>
  <sprite name="shut_yin" at="center" image="page/pvp/jjcBox_yin.png" w="144" h="126" opacity="0"/>
  <sprite name="open_yin" at="center" image="page/pvp/jjcBox_yinKai.png" w="144" h="126" opacity="0"/>
  <sprite name="shut_jin" at="center" image="page/pvp/jjcBox_jin.png" w="144" h="126" opacity="0"/>
  <sprite name="open_jin" at="center" image="page/pvp/jjcBox_jinKai.png" w="144" h="126" opacity="0"/>
  <track node="shut_tong" prop="opacity"><key f="0" v="0"/><key f="0" v="255"/><key f="48" v="255"/><key f="49" v="0"/></track>
  <track node="shut_tong" prop="rot"><key f="0" v="0"/><key f="10" v="-6"/><key f="20" v="0"/><key f="30" v="6"/><key f="39" v="0"/><key f="40" v="0"/><key f="43" v="-10"/><key f="46" v="10"/><key f="48" v="0"/></track>
  <track node="open_tong" prop="opacity"><key f="0" v="0"/><key f="48" v="0"/><key f="49" v="255"/><key f="69" v="255"/><key f="70" v="0"/></track>
  <track node="open_tong" prop="scale"><key f="49" v="0.6" ease="out"/><key f="56" v="1.15"/><key f="69" v="1"/></track>
  <clip name="animation_dianJiZiTong" from="0" to="39" loop="1"/>
  <clip name="animation_tong" from="40" to="69"/>
  <track node="shut_tie" prop="opacity"><key f="0" v="0"/><key f="70" v="255"/><key f="118" v="255"/><key f="119" v="0"/></track>
  <track node="shut_tie" prop="rot"><key f="70" v="0"/><key f="80" v="-6"/><key f="90" v="0"/><key f="100" v="6"/><key f="109" v="0"/><key f="110" v="0"/><key f="113" v="-10"/><key f="116" v="10"/><key f="118" v="0"/></track>
  <track node="open_tie" prop="opacity"><key f="0" v="0"/><key f="118" v="0"/><key f="119" v="255"/><key f="139" v="255"/><key f="140" v="0"/></track>
  <track node="open_tie" prop="scale"><key f="119" v="0.6" ease="out"/><key f="126" v="1.15"/><key f="139" v="1"/></track>
  <clip name="animation_dianJiZiTie" from="70" to="109" loop="1"/>
  <clip name="animation_tie" from="110" to="139"/>
  <track node="shut_yin" prop="opacity"><key f="0" v="0"/><key f="140" v="255"/><key f="188" v="255"/><key f="189" v="0"/></track>
  <track node="shut_yin" prop="rot"><key f="140" v="0"/><key f="150" v="-6"/><key f="160" v="0"/><key f="170" v="6"/><key f="179" v="0"/><key f="180" v="0"/><key f="183" v="-10"/><key f="186" v="10"/><key f="188" v="0"/></track>
  <track node="open_yin" prop="opacity"><key f="0" v="0"/><key f="188" v="0"/><key f="189" v="255"/><key f="209" v="255"/><key f="210" v="0"/></track>
  <track node="open_yin" prop="scale"><key f="189" v="0.6" ease="out"/><key f="196" v="1.15"/><key f="209" v="1"/></track>
  <clip name="animation_dianJiZiYin" from="140" to="179" loop="1"/>
  <clip name="animation_yin" from="180" to="209"/>
  <track node="shut_jin" prop="opacity"><key f="0" v="0"/><key f="210" v="255"/><key f="258" v="255"/><key f="259" v="0"/></track>
  <track node="shut_jin" prop="rot"><key f="210" v="0"/><key f="220" v="-6"/><key f="230" v="0"/><key f="240" v="6"/><key f="249" v="0"/><key f="250" v="0"/><key f="253" v="-10"/><key f="256" v="10"/><key f="258" v="0"/></track>
  <track node="open_jin" prop="opacity"><key f="0" v="0"/><key f="258" v="0"/><key f="259" v="255"/><key f="279" v="255"/><key f="280" v="0"/></track>
  <track node="open_jin" prop="scale"><key f="259" v="0.6" ease="out"/><key f="266" v="1.15"/><key f="279" v="1"/></track>
  <clip name="animation_dianJiZiJin" from="210" to="249" loop="1"/>
  <clip name="animation_jin" from="250" to="279"/>
  <track node="glow" prop="opacity"><key f="0" v="90"/><key f="20" v="170"/><key f="39" v="90"/><key f="48" v="255"/><key f="69" v="120"/><key f="70" v="90"/><key f="90" v="170"/><key f="109" v="90"/><key f="118" v="255"/><key f="139" v="120"/><key f="140" v="90"/><key f="160" v="170"/><key f="179" v="90"/><key f="188" v="255"/><key f="209" v="120"/><key f="210" v="90"/><key f="230" v="170"/><key f="249" v="90"/><key f="258" v="255"/><key f="279" v="120"/></track>
  <burst image="fx/mote.png" from="48" len="20" count="12" radius="140"/>
</effect>
