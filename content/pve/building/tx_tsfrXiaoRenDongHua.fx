<!-- The little people at work around an exploration building: two workers carry their loads to and fro. -->
<effect out="page/animation/discovery/tx_tsfrXiaoRenDongHua.csb" kind="timeline" w="120" h="60">
  <sprite name="a" image="page/animation/discovery/tsRenWuA.png" x="20" y="24"/>
  <sprite name="b" image="page/animation/discovery/tsRenWuB.png" x="100" y="24"/>
  <track node="a" prop="x"><key f="0" v="20"/><key f="60" v="70"/><key f="120" v="20"/></track>
  <track node="a" prop="y"><key f="0" v="24"/><key f="10" v="27"/><key f="20" v="24"/><key f="30" v="27"/><key f="40" v="24"/><key f="50" v="27"/><key f="60" v="24"/><key f="70" v="27"/><key f="80" v="24"/><key f="90" v="27"/><key f="100" v="24"/><key f="110" v="27"/><key f="120" v="24"/></track>
  <track node="b" prop="x"><key f="0" v="100"/><key f="60" v="56"/><key f="120" v="100"/></track>
  <track node="b" prop="y"><key f="0" v="24"/><key f="15" v="27"/><key f="30" v="24"/><key f="45" v="27"/><key f="60" v="24"/><key f="75" v="27"/><key f="90" v="24"/><key f="105" v="27"/><key f="120" v="24"/></track>
  <clip name="tx_tsRenWu" from="0" to="120" loop="1"/>
</effect>
