<!-- The microphone intro's words: the prompt (blow now, then a long wait for the blow), the success and
     the failure. -->
<effect out="page/guides/tx_xsydChuiQiKaiFangA.csb" kind="timeline" w="640" h="140">
  <image name="box" style="lacquer" at="center" w="620" h="120">
    <text style="title" at="center" w="580" h="80" text="Blow into the microphone!"/>
  </image>
  <pop node="box" from="0" len="12"/>
  <glow node="box" from="500" len="660" low="200" high="255" grow="1.03"/>
  <clip name="animation_chuiQiA1" from="0" to="79"/>
  <clip name="animation_chuiQiA2" from="500" to="1160"/>
</effect>
