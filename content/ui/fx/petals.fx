<!-- Peach petals drifting down past a hero. -->
<effect out="page/animation/tx_taoHuaFei.csb" kind="timeline" w="300" h="360">
  <sprite name="p1" x="60" y="360" image="fx/petal.png"/>
  <sprite name="p2" x="170" y="400" image="fx/petal.png" sx="0.8" sy="0.8"/>
  <sprite name="p3" x="250" y="380" image="fx/petal.png" sx="1.1" sy="1.1"/>
  <track node="p1" prop="y"><key f="0" v="360"/><key f="80" v="-20"/></track>
  <track node="p1" prop="rot"><key f="0" v="0"/><key f="80" v="300"/></track>
  <track node="p2" prop="y"><key f="0" v="400"/><key f="80" v="0"/></track>
  <track node="p2" prop="x"><key f="0" v="170" ease="inout"/><key f="40" v="120" ease="inout"/><key f="80" v="170"/></track>
  <track node="p3" prop="y"><key f="0" v="380"/><key f="80" v="-40"/></track>
  <track node="p3" prop="rot"><key f="0" v="40"/><key f="80" v="-260"/></track>
  <clip name="animation_taoHuaFei" from="0" to="80" loop="1"/>
</effect>
