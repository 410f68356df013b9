<!-- The launch lesson's hit: the charge strikes the enemy, with a flash and a word of praise. -->
<effect out="page/guides/tx_xsydGQKFwuQiTingZaiDiRenShenShang.csb" kind="timeline" w="360" h="240">
  <sprite name="glow" at="center" image="fx/glow.png" w="260" h="260" opacity="0"/>
  <image name="word" style="lacquer" at="center" w="300" h="90">
    <text style="gold" at="center" w="280" h="70" size="40" text="A fine charge!"/>
  </image>
  <flash node="glow" from="0" len="12"/>
  <burst image="fx/mote.png" from="2" len="18" count="10" radius="120"/>
  <stamp node="word" from="4" len="10"/>
  <fade node="word" from="70" len="10" to="0"/>
</effect>
