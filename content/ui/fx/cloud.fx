<!-- Clouds close over the screen and part again while one scene gives way to the next. The game waits for
     the end of animation_guoChangBaiYun. -->
<effect out="page/animation/tx_guoChangBaiYun.csb" kind="timeline" w="720" h="1280">
  <sprite name="c1" x="-380" y="1150" image="fx/cloud.png" sx="2.1" sy="2.1"/>
  <sprite name="c2" x="1100" y="900" image="fx/cloud.png" sx="2.1" sy="2.1" flipx="1"/>
  <sprite name="c3" x="-380" y="650" image="fx/cloud.png" sx="2.1" sy="2.1"/>
  <sprite name="c4" x="1100" y="400" image="fx/cloud.png" sx="2.1" sy="2.1" flipx="1"/>
  <sprite name="c5" x="-380" y="150" image="fx/cloud.png" sx="2.1" sy="2.1"/>
  <track node="c1" prop="x"><key f="0" v="-380" ease="out"/><key f="14" v="290"/><key f="26" v="290" ease="in"/><key f="40" v="-460"/></track>
  <track node="c2" prop="x"><key f="0" v="1100" ease="out"/><key f="14" v="430"/><key f="26" v="430" ease="in"/><key f="40" v="1180"/></track>
  <track node="c3" prop="x"><key f="0" v="-380" ease="out"/><key f="14" v="290"/><key f="26" v="290" ease="in"/><key f="40" v="-460"/></track>
  <track node="c4" prop="x"><key f="0" v="1100" ease="out"/><key f="14" v="430"/><key f="26" v="430" ease="in"/><key f="40" v="1180"/></track>
  <track node="c5" prop="x"><key f="0" v="-380" ease="out"/><key f="14" v="290"/><key f="26" v="290" ease="in"/><key f="40" v="-460"/></track>
  <clip name="animation_guoChangBaiYun" from="0" to="40" loop="0"/>
</effect>
