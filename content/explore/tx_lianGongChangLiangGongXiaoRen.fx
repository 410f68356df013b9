<!-- A practice dummy of the training yard, rocking on its post as if struck, over and over. -->
<effect out="page/animation/tx_lianGongChangLiangGongXiaoRen.csb" kind="timeline" w="120" h="200">
  <sprite name="dummy" at="center" image="page/general/lgcMuRen.png" ax="0.5" ay="0.05"/>
  <track node="dummy" prop="rot"><key f="0" v="0"/><key f="10" v="-9" ease="out"/><key f="30" v="6"/><key f="50" v="-3"/><key f="80" v="0"/></track>
</effect>
