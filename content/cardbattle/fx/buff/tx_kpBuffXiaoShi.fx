<!-- A state leaves a card: a pale ring widens and fades. -->
<effect out="page/animation/tx_kpBuffXiaoShi.csb" kind="timeline" w="180" h="180">
  <image name="ring" at="center" image="fx/ring.png" w="120" h="120"/>
  <track node="ring" prop="color"><key f="0" v="#f1e4c6" ease="step"/></track>
  <track node="ring" prop="scale"><key f="0" v="0.7" ease="out"/><key f="15" v="1.3"/></track>
  <fade node="ring" from="0" len="16" start="220" to="0"/>
  <clip name="animation_remove" from="0" to="15"/>
</effect>
