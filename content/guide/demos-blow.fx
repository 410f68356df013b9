<!-- The operation guide's blow lesson: touch where the hero should aim, tilt to steer, blow for power. -->
<effect out="page/guides/tx_xsydChuiQiMoShi.csb" kind="timeline" w="640" h="760">
  <image name="card" style="paper" fill="1"/>
  <sprite name="enemy" x="320" y="560" image="page/battle/heros/liuBei1.png" sx="0.8" sy="0.8"/>
  <sprite name="hero" x="320" y="220" image="page/battle/heros/sunCe3.png" sx="0.8" sy="0.8"/>
  <sprite name="hand" x="356" y="500" image="page/guides/guide_hand.png"/>
  <text name="t1" style="body" at="top" dy="-30" w="580" h="80" text="Touch the field where your hero should aim."/>
  <text name="t2" style="body" at="top" dy="-30" w="580" h="80" text="Tilt the phone to steer him in flight."/>
  <text name="t3" style="body" at="top" dy="-30" w="580" h="80" text="Blow into the microphone: the longer, the stronger!"/>
  <track node="t1" prop="visible"><key f="0" v="1" ease="step"/><key f="60" v="0"/></track>
  <track node="t2" prop="visible"><key f="0" v="0" ease="step"/><key f="60" v="1" ease="step"/><key f="120" v="0"/></track>
  <track node="t3" prop="visible"><key f="0" v="0" ease="step"/><key f="120" v="1"/></track>
  <track node="hand" prop="opacity"><key f="0" v="255"/><key f="59" v="255"/><key f="60" v="0"/></track>
  <track node="hero" prop="rot"><key f="60" v="0" ease="inout"/><key f="80" v="-20" ease="inout"/><key f="100" v="20" ease="inout"/><key f="119" v="0"/></track>
  <track node="hero" prop="y"><key f="0" v="220"/><key f="140" v="220" ease="in"/><key f="160" v="440"/><key f="179" v="440"/></track>
  <clip name="animation_xuanDian" from="0" to="59"/>
  <clip name="animation_qingXie" from="60" to="119"/>
  <clip name="animation_liDu" from="120" to="179"/>
</effect>
