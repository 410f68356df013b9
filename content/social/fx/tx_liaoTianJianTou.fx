<!-- The chat arrow: a slow bob up and down. -->
<effect out="page/animation/tx_liaoTianJianTou.csb" kind="timeline" w="48" h="40">
  <sprite name="arrow" at="center" image="page/animation/chat_arrow.png"/>
  <track node="arrow" prop="y"><key f="0" v="20"/><key f="20" v="26"/><key f="40" v="20"/></track>
  <clip name="animation_liaoTianJianTou" from="0" to="39" loop="1"/>
</effect>
