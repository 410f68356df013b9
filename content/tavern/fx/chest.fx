<!-- The summons chest: it drops in, shakes, bursts open in gold light and scatters motes (animation_jin).
     The arena's chests share the file. -->
<effect out="page/animation/tx_kaiBaoXiangDongHua.csb" kind="timeline" w="420" h="420">
  <sprite name="light" at="center" image="fx/glow.png" w="520" h="520" opacity="0"/>
  <sprite name="chest" at="center" image="page/general/jgBaoXiang.png" w="220" h="200"/>
  <track node="light" prop="color"><key f="0" v="#f5d36b" ease="step"/></track>
  <stamp node="chest" len="10" big="2.2"/>
  <shake node="chest" from="12" len="14" amp="8" times="5"/>
  <fade node="light" from="22" len="6" start="0" to="255"/>
  <burst image="fx/mote.png" from="24" len="16" count="18" radius="240" size="1.3"/>
  <fade node="chest" from="26" len="8" to="0"/>
  <fade node="light" from="32" len="8" to="0"/>
  <clip name="animation_jin" from="0" to="40" loop="0"/>
  <!-- The arena's chests: each kind waits, rocking gently, for its tap (animation_dianJiZi...), then
       bursts open (animation_tong, _tie, _yin; the gold one opens as the summons chest above). -->
  <sprite name="shut_tong" at="center" image="page/pvp/jjcBox_tong.png" w="144" h="126" opacity="0"/>
  <sprite name="open_tong" at="center" image="page/pvp/jjcBox_tongKai.png" w="144" h="126" opacity="0"/>
  <sprite name="shut_tie" at="center" image="page/pvp/jjcBox_tie.png" w="144" h="126" opacity="0"/>
  <sprite name="open_tie" at="center" image="page/pvp/jjcBox_tieKai.png" w="144" h="126" opacity="0"/>
  <sprite name="shut_yin" at="center" image="page/pvp/jjcBox_yin.png" w="144" h="126" opacity="0"/>
  <sprite name="open_yin" at="center" image="page/pvp/jjcBox_yinKai.png" w="144" h="126" opacity="0"/>
  <sprite name="shut_jin" at="center" image="page/pvp/jjcBox_jin.png" w="144" h="126" opacity="0"/>
  <track node="shut_tong" prop="opacity"><key f="0" v="0"/><key f="50" v="255"/><key f="98" v="255"/><key f="99" v="0"/></track>
  <track node="shut_tong" prop="rot"><key f="50" v="0"/><key f="60" v="-6"/><key f="70" v="0"/><key f="80" v="6"/><key f="89" v="0"/><key f="90" v="0"/><key f="93" v="-10"/><key f="96" v="10"/><key f="98" v="0"/></track>
  <track node="open_tong" prop="opacity"><key f="0" v="0"/><key f="98" v="0"/><key f="99" v="255"/><key f="119" v="255"/><key f="120" v="0"/></track>
  <track node="open_tong" prop="scale"><key f="99" v="0.6" ease="out"/><key f="106" v="1.15"/><key f="119" v="1"/></track>
  <burst image="fx/mote.png" from="99" len="18" count="12" radius="140"/>
  <clip name="animation_dianJiZiTong" from="50" to="89" loop="1"/>
  <clip name="animation_tong" from="90" to="119"/>
  <track node="shut_tie" prop="opacity"><key f="0" v="0"/><key f="120" v="255"/><key f="168" v="255"/><key f="169" v="0"/></track>
  <track node="shut_tie" prop="rot"><key f="120" v="0"/><key f="130" v="-6"/><key f="140" v="0"/><key f="150" v="6"/><key f="159" v="0"/><key f="160" v="0"/><key f="163" v="-10"/><key f="166" v="10"/><key f="168" v="0"/></track>
  <track node="open_tie" prop="opacity"><key f="0" v="0"/><key f="168" v="0"/><key f="169" v="255"/><key f="189" v="255"/><key f="190" v="0"/></track>
  <track node="open_tie" prop="scale"><key f="169" v="0.6" ease="out"/><key f="176" v="1.15"/><key f="189" v="1"/></track>
  <burst image="fx/mote.png" from="169" len="18" count="12" radius="140"/>
  <clip name="animation_dianJiZiTie" from="120" to="159" loop="1"/>
  <clip name="animation_tie" from="160" to="189"/>
  <track node="shut_yin" prop="opacity"><key f="0" v="0"/><key f="190" v="255"/><key f="238" v="255"/><key f="239" v="0"/></track>
  <track node="shut_yin" prop="rot"><key f="190" v="0"/><key f="200" v="-6"/><key f="210" v="0"/><key f="220" v="6"/><key f="229" v="0"/><key f="230" v="0"/><key f="233" v="-10"/><key f="236" v="10"/><key f="238" v="0"/></track>
  <track node="open_yin" prop="opacity"><key f="0" v="0"/><key f="238" v="0"/><key f="239" v="255"/><key f="259" v="255"/><key f="260" v="0"/></track>
  <track node="open_yin" prop="scale"><key f="239" v="0.6" ease="out"/><key f="246" v="1.15"/><key f="259" v="1"/></track>
  <burst image="fx/mote.png" from="239" len="18" count="12" radius="140"/>
  <clip name="animation_dianJiZiYin" from="190" to="229" loop="1"/>
  <clip name="animation_yin" from="230" to="259"/>
  <track node="shut_jin" prop="opacity"><key f="0" v="0"/><key f="260" v="255"/><key f="299" v="255"/><key f="300" v="0"/></track>
  <track node="shut_jin" prop="rot"><key f="260" v="0"/><key f="270" v="-6"/><key f="280" v="0"/><key f="290" v="6"/><key f="299" v="0"/></track>
  <clip name="animation_dianJiZiJin" from="260" to="299" loop="1"/>
</effect>
