<!-- The sixth stage of chapter 1 announces duels: a paper card explains the war drum, then folds away.
     The card keeps to the left of the effect, so that the guide girl the game places on its right shows. -->
<effect out="page/battle/animation/tx_xsydGQKFdanTiaoKaiFangChuiQi.csb" kind="timeline" w="520" h="460">
  <image name="card" style="paper" at="center" dx="-110" w="400" h="440">
    <use piece="ribbon" at="top" dy="30" w="340" text="Duels are open!"/>
    <text style="body" at="center" dy="-20" w="340" h="260" text="When an enemy strikes one of your heroes, the war drum may sound. Strike it before it falls silent and the two fight it out alone."/>
  </image>
  <burst image="fx/mote.png" len="18" count="12" radius="240"/>
  <pop node="card" len="12"/>
  <glow node="card" from="14" len="120" low="235" high="255" grow="1.02"/>
  <fade node="card" from="150" len="12" start="255" to="0"/>
  <clip name="animation_hunShiKeYiHeChengWuJiangA" from="0" to="162"/>
</effect>
