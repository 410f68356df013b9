<!-- A won stage: a red ribbon with the word unfolds over the page, then glows while the result shows. -->
<effect out="page/animation/tx_chengGongTongGuan.csb" kind="timeline" w="480" h="160">
  <image name="glow" at="center" image="fx/glow.png" w="520" h="200" opacity="0"/>
  <image name="ribbon" at="center" image="ui/ribbon_red.png" scale9="64,30,64,30" w="440" h="116">
    <text style="title" at="center" dy="2" w="320" h="70" size="52" color="gold" text="Victory!"/>
  </image>
  <banner node="ribbon" len="12"/>
  <glow node="glow" from="12" len="40" low="70" high="170"/>
  <clip name="animation_chengGongTongGuan1" from="0" to="11"/>
  <clip name="animation_chengGongTongGuan2" from="12" to="51" loop="1"/>
</effect>
