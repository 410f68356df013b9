<!-- The little figure at the aim base: idle and blowing, a man (frames 0-260) and a woman (292-540). -->
<effect out="page/animation/tx_chuiQiDeXiaoRen.csb" kind="timeline" w="120" h="120">
  <sprite name="figure" at="center" image="fx/launch_blower_m.png"/>
  <sprite name="puff" at="top" dy="-10" image="fx/glow.png" w="60" h="60" opacity="0"/>
  <track node="figure" prop="image"><key f="0" v="fx/launch_blower_m.png" ease="step"/><key f="292" v="fx/launch_blower_f.png" ease="step"/></track>
  <track node="figure" prop="y"><key f="0" v="60" ease="inout"/><key f="55" v="64" ease="inout"/><key f="110" v="60"/><key f="292" v="60" ease="inout"/><key f="341" v="64" ease="inout"/><key f="390" v="60"/></track>
  <track node="puff" prop="opacity"><key f="0" v="0" ease="step"/><key f="112" v="60"/><key f="130" v="220"/><key f="150" v="60"/><key f="170" v="220"/><key f="190" v="60"/><key f="210" v="220"/><key f="230" v="60"/><key f="260" v="200"/><key f="261" v="0" ease="step"/><key f="392" v="60"/><key f="410" v="220"/><key f="430" v="60"/><key f="450" v="220"/><key f="470" v="60"/><key f="490" v="220"/><key f="510" v="60"/><key f="540" v="200"/></track>
  <track node="figure" prop="scale"><key f="112" v="1" ease="inout"/><key f="130" v="1.08" ease="inout"/><key f="150" v="1"/><key f="392" v="1" ease="inout"/><key f="410" v="1.08" ease="inout"/><key f="430" v="1"/></track>
  <clip name="play" from="0" to="540" loop="1"/>
  <clip name="animation_chuiQiNanHai" from="112" to="260" loop="1"/>
</effect>
