<!-- Next: land hits -->
<effect out="page/battle/animation/tx_xsydGQKFzhuangJi50DeTaiShiCi.csb" kind="timeline" w="640" h="520">
  <image name="card" style="paper" at="center" w="600" h="420">
    <use piece="ribbon" at="top" dy="30" w="440" text="Next: land hits"/>
    <text style="body" at="center" dy="-10" w="520" h="170" text="Strike a foe's head, body or horse with your weapon fifteen times for another reward."/>
    <text name="tap" style="caption" at="bottom" dy="40" w="520" h="40" align="center" text="Tap to go on"/>
  </image>
  <burst image="fx/mote.png" len="18" count="12" radius="260"/>
  <pop node="card" len="12"/>
  <fade node="card/tap" len="1" start="0" to="0"/>
  <fade node="card/tap" from="20" len="10" start="0" to="255"/>
  <glow node="card" from="31" len="40" low="235" high="255" grow="1.02"/>
  <clip name="animation_zhuangJi50DeTaiShiCiA" from="0" to="30"/>
  <clip name="animation_zhuangJi50DeTaiShiCiB" from="31" to="70" loop="1"/>
</effect>
