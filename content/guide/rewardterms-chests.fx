<!-- The chests of the reward terms and their words: the goals' chests (purple, blue, green), the words
     under them, the gift's chests asking to be tapped (gold, bronze, silver) and opening. Each clip shows
     only its own chest or word. -->
<effect out="page/guides/tx_kaiBaoXiangDongHuaXinShou.csb" kind="timeline" w="300" h="260">
  <sprite name="zi" at="center" image="page/guides/jltj_box_zi.png" sx="2" sy="2"/>
  <sprite name="lan" at="center" image="page/guides/jltj_box_lan.png" sx="2" sy="2"/>
  <sprite name="lv" at="center" image="page/guides/jltj_box_lv.png" sx="2" sy="2"/>
  <sprite name="tong" at="center" image="page/guides/jltj_box_tong.png" sx="2" sy="2"/>
  <sprite name="yin" at="center" image="page/guides/jltj_box_yin.png" sx="2" sy="2"/>
  <sprite name="jin" at="center" image="page/guides/jltj_box_jin.png" sx="2" sy="2"/>
  <sprite name="tongKai" at="center" image="page/guides/jltj_box_tongKai.png" sx="2" sy="2"/>
  <sprite name="yinKai" at="center" image="page/guides/jltj_box_yinKai.png" sx="2" sy="2"/>
  <sprite name="jinKai" at="center" image="page/guides/jltj_box_jinKai.png" sx="2" sy="2"/>
  <text name="w1" style="title" at="center" w="280" h="70" size="48" text="Bump"/>
  <text name="w2" style="title" at="center" w="280" h="70" size="48" text="Hit"/>
  <text name="w3" style="title" at="center" w="280" h="70" size="48" text="Defeat"/>
  <text name="tap" style="title" at="bottom" dy="4" w="280" h="44" size="30" text="Tap to open"/>
  <track node="zi" prop="visible"><key f="0" v="1" ease="step"/><key f="30" v="0" ease="step"/></track>
  <track node="lan" prop="visible"><key f="0" v="0" ease="step"/><key f="30" v="1" ease="step"/><key f="60" v="0" ease="step"/></track>
  <track node="lv" prop="visible"><key f="0" v="0" ease="step"/><key f="60" v="1" ease="step"/><key f="90" v="0" ease="step"/></track>
  <track node="tong" prop="visible"><key f="0" v="0" ease="step"/><key f="210" v="1" ease="step"/><key f="240" v="0" ease="step"/><key f="270" v="1" ease="step"/><key f="282" v="0" ease="step"/></track>
  <track node="yin" prop="visible"><key f="0" v="0" ease="step"/><key f="240" v="1" ease="step"/><key f="270" v="0" ease="step"/><key f="300" v="1" ease="step"/><key f="312" v="0" ease="step"/></track>
  <track node="jin" prop="visible"><key f="0" v="0" ease="step"/><key f="180" v="1" ease="step"/><key f="210" v="0" ease="step"/><key f="330" v="1" ease="step"/><key f="342" v="0" ease="step"/></track>
  <track node="tongKai" prop="visible"><key f="0" v="0" ease="step"/><key f="282" v="1" ease="step"/><key f="300" v="0" ease="step"/></track>
  <track node="yinKai" prop="visible"><key f="0" v="0" ease="step"/><key f="312" v="1" ease="step"/><key f="330" v="0" ease="step"/></track>
  <track node="jinKai" prop="visible"><key f="0" v="0" ease="step"/><key f="342" v="1" ease="step"/><key f="360" v="0" ease="step"/></track>
  <track node="w1" prop="visible"><key f="0" v="0" ease="step"/><key f="90" v="1" ease="step"/><key f="120" v="0" ease="step"/></track>
  <track node="w2" prop="visible"><key f="0" v="0" ease="step"/><key f="120" v="1" ease="step"/><key f="150" v="0" ease="step"/></track>
  <track node="w3" prop="visible"><key f="0" v="0" ease="step"/><key f="150" v="1" ease="step"/><key f="180" v="0" ease="step"/></track>
  <track node="tap" prop="visible"><key f="0" v="0" ease="step"/><key f="180" v="1" ease="step"/><key f="270" v="0" ease="step"/></track>
  <track node="zi" prop="y"><key f="0" v="130" ease="inout"/><key f="15" v="138" ease="inout"/><key f="29" v="130"/></track>
  <track node="lan" prop="y"><key f="30" v="130" ease="inout"/><key f="45" v="138" ease="inout"/><key f="59" v="130"/></track>
  <track node="lv" prop="y"><key f="60" v="130" ease="inout"/><key f="75" v="138" ease="inout"/><key f="89" v="130"/></track>
  <glow node="jin" from="180" len="30" low="230" high="255" grow="1.06"/>
  <glow node="tong" from="210" len="30" low="230" high="255" grow="1.06"/>
  <glow node="yin" from="240" len="30" low="230" high="255" grow="1.06"/>
  <shake node="tong" from="270" len="12" amp="6" times="4"/>
  <shake node="yin" from="300" len="12" amp="6" times="4"/>
  <shake node="jin" from="330" len="12" amp="6" times="4"/>
  <clip name="animation_xiongXiangZi" from="0" to="29" loop="1"/>
  <clip name="animation_xiongXiangLan" from="30" to="59" loop="1"/>
  <clip name="animation_xiongXiangLv" from="60" to="89" loop="1"/>
  <clip name="animation_ziPengZhuangDiRen" from="90" to="119"/>
  <clip name="animation_ziMingZhong" from="120" to="149"/>
  <clip name="animation_ziZhanShou" from="150" to="179"/>
  <clip name="animation_dianJiZiJin" from="180" to="209" loop="1"/>
  <clip name="animation_dianJiZiTong" from="210" to="239"/>
  <clip name="animation_dianJiZiYin" from="240" to="269" loop="1"/>
  <clip name="animation_tong" from="270" to="299"/>
  <clip name="animation_yin" from="300" to="329"/>
  <clip name="animation_jin" from="330" to="359"/>
</effect>
