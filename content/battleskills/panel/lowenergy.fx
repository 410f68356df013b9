<!-- Not enough energy: the seal's ring flashes red. -->
<effect out="page/battle/animation/tx_xsydGQKFnengLiangBuZu.csb" kind="timeline" w="160" h="160">
  <sprite name="ring" at="center" image="fx/ring.png" w="150" h="150" color="#d0342c"/>
  <blink node="ring" len="24" times="3"/>
  <clip name="play" from="0" to="23"/>
</effect>
