<!-- The launch-mode prompt: the choice between blowing and sliding, then the microphone test's words. -->
<effect out="page/guides/tx_xinShouYinDaoShouDongChuiQiChuiQiB.csb" kind="timeline" w="720" h="1280">
  <text name="ask" style="title" at="top" dy="-120" w="640" h="60" text="How will you launch your heroes?"/>
  <text name="blow" style="title" at="center" dy="15" w="460" h="60" text="Blow into the microphone"/>
  <text name="slide" style="title" at="center" dy="-393" w="460" h="60" text="Slide a finger"/>
  <text name="test" style="title" at="top" dy="-300" w="640" h="60" text="Tap the seal, then blow!"/>
  <text name="listen" style="title" at="top" dy="-300" w="640" h="60" text="Listening..."/>
  <text name="none" style="title" at="top" dy="-300" w="640" h="60" text="Nothing heard: slide a finger instead."/>
  <track node="ask" prop="visible"><key f="0" v="1" ease="step"/><key f="40" v="0"/></track>
  <track node="blow" prop="visible"><key f="0" v="1" ease="step"/><key f="40" v="0"/></track>
  <track node="slide" prop="visible"><key f="0" v="1" ease="step"/><key f="40" v="0"/></track>
  <track node="test" prop="visible"><key f="0" v="0" ease="step"/><key f="40" v="1" ease="step"/><key f="80" v="0"/></track>
  <track node="listen" prop="visible"><key f="0" v="0" ease="step"/><key f="80" v="1" ease="step"/><key f="120" v="0"/></track>
  <track node="none" prop="visible"><key f="0" v="0" ease="step"/><key f="120" v="1"/></track>
  <glow node="ask" from="0" len="40" low="220" high="255" grow="1.02"/>
  <clip name="animation_xinShouLuoXianXuanZe" from="0" to="39" loop="1"/>
  <clip name="animation_xinShouChuiQiJianCe" from="40" to="79" loop="1"/>
  <clip name="animation_chuiQiJuJueYunXu" from="80" to="119" loop="1"/>
  <clip name="animation_xinShouaJianCeBuDao" from="120" to="199"/>
</effect>
