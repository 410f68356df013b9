<!-- The launch lesson's sliding finger: it presses on the hero and drags toward the enemy. The effect is
     laid out from its lower-left corner; the hero stands at (320, 452). -->
<effect out="page/guides/tx_xsydDianShouZhi.csb" kind="timeline" w="720" h="1280">
  <sprite name="ring" x="320" y="452" image="page/guides/guide_ring.png"/>
  <sprite name="hand" x="358" y="398" image="page/guides/guide_hand.png"/>
  <track node="hand" prop="y"><key f="0" v="398"/><key f="12" v="398" ease="inout"/><key f="44" v="636"/><key f="59" v="636"/></track>
  <track node="hand" prop="opacity"><key f="0" v="0"/><key f="6" v="255"/><key f="50" v="255"/><key f="59" v="0"/></track>
  <track node="ring" prop="opacity"><key f="0" v="0"/><key f="6" v="255"/><key f="14" v="0"/><key f="59" v="0"/></track>
  <clip name="animation_xsydHuaDongShouZhiTou" from="0" to="59" loop="1"/>
</effect>
