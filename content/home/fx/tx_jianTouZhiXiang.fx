<!-- The arrow over the campaign button for a lord still in his first chapter: it bobs, pointing down. -->
<effect out="page/animation/home/tx_jianTouZhiXiang.csb" kind="timeline" w="48" h="80">
  <sprite name="arrow" at="center" image="page/animation/home/zjm_arrow.png"/>
  <track node="arrow" prop="y"><key f="0" v="42" ease="inout"/><key f="20" v="30" ease="inout"/><key f="39" v="42"/></track>
  <clip name="play" from="0" to="39" loop="1"/>
</effect>
