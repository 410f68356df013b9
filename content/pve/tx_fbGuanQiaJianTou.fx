<!-- The arrow that points at the stage to play next. -->
<effect out="page/animation/tx_fbGuanQiaJianTou.csb" kind="timeline" w="60" h="60">
  <sprite name="arrow" at="center" image="page/jiantou.png" w="60" h="30" rot="90"/>
  <track node="arrow" prop="y"><key f="0" v="30" ease="inout"/><key f="20" v="42" ease="inout"/><key f="39" v="30"/></track>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
