<!-- The operation guide's touch lesson: aim straight at the enemy, pull back for power, and the charge
     bumps him. -->
<effect out="page/guides/tx_xsydGuanQia1Nan.csb" kind="timeline" w="640" h="760">
  <image name="card" style="paper" fill="1"/>
  <sprite name="enemy" x="320" y="560" image="page/battle/heros/liuBei1.png" sx="0.8" sy="0.8"/>
  <sprite name="hero" x="320" y="220" image="page/battle/heros/sunCe3.png" sx="0.8" sy="0.8"/>
  <sprite name="hand" x="356" y="170" image="page/guides/guide_hand.png"/>
  <text name="t1" style="body" at="top" dy="-30" w="580" h="80" text="Press on your hero: the arrow points where he will go."/>
  <text name="t2" style="body" at="top" dy="-30" w="580" h="80" text="Drag back farther for more power, then let go."/>
  <text name="t3" style="body" at="top" dy="-30" w="580" h="80" text="Your hero charges and bumps the enemy!"/>
  <track node="t1" prop="visible"><key f="0" v="1" ease="step"/><key f="60" v="0"/></track>
  <track node="t2" prop="visible"><key f="0" v="0" ease="step"/><key f="60" v="1" ease="step"/><key f="120" v="0"/></track>
  <track node="t3" prop="visible"><key f="0" v="0" ease="step"/><key f="120" v="1"/></track>
  <track node="hand" prop="y"><key f="0" v="170"/><key f="60" v="170" ease="inout"/><key f="100" v="90"/><key f="120" v="90"/><key f="121" v="-200"/></track>
  <track node="hero" prop="y"><key f="0" v="220"/><key f="120" v="220" ease="in"/><key f="140" v="470"/><key f="150" v="430"/><key f="179" v="430"/></track>
  <shake node="enemy" from="140" len="12"/>
  <clip name="animation_zhiXian" from="0" to="59"/>
  <clip name="animation_liDu" from="60" to="119"/>
  <clip name="animation_pengZhuang" from="120" to="179"/>
</effect>
