<!-- Clouds close over the screen and part again while one scene gives way to the next. The game waits for
     the end of animation_guoChangBaiYun. -->
<effect out="page/animation/tx_guoChangBaiYun.csb" kind="timeline" w="720" h="1280">
  <sprite name="c1" x="-300" y="1000" image="fx/cloud.png" sx="1.6" sy="1.6"/>
  <sprite name="c2" x="1020" y="700" image="fx/cloud.png" sx="1.8" sy="1.8" flipx="1"/>
  <sprite name="c3" x="-320" y="380" image="fx/cloud.png" sx="1.7" sy="1.7"/>
  <sprite name="c4" x="1040" y="120" image="fx/cloud.png" sx="1.6" sy="1.6" flipx="1"/>
  <track node="c1" prop="x"><key f="0" v="-300" ease="out"/><key f="14" v="260"/><key f="26" v="260" ease="in"/><key f="40" v="-400"/></track>
  <track node="c2" prop="x"><key f="0" v="1020" ease="out"/><key f="14" v="460"/><key f="26" v="460" ease="in"/><key f="40" v="1120"/></track>
  <track node="c3" prop="x"><key f="0" v="-320" ease="out"/><key f="14" v="280"/><key f="26" v="280" ease="in"/><key f="40" v="-420"/></track>
  <track node="c4" prop="x"><key f="0" v="1040" ease="out"/><key f="14" v="440"/><key f="26" v="440" ease="in"/><key f="40" v="1140"/></track>
  <clip name="animation_guoChangBaiYun" from="0" to="40" loop="0"/>
</effect>
