<!-- Beside the investment text: a copper coin that drops into the building's coffer, over and over. The
     effect spans the investment row; the coin stands between the text and the buttons. -->
<effect out="page/animation/tx_tsTouZiTiShi.csb" kind="armature" w="700" h="120">
  <sprite name="coin" x="264" y="60" image="page/general/djJB.png" w="44" h="44"/>
  <sprite name="shine" x="264" y="60" image="fx/glow.png" w="80" h="80" opacity="0"/>
  <track node="coin" prop="y"><key f="0" v="92" ease="in"/><key f="16" v="52"/><key f="22" v="62" ease="out"/><key f="28" v="52"/><key f="60" v="52"/></track>
  <track node="coin" prop="opacity"><key f="0" v="0"/><key f="6" v="255"/><key f="50" v="255"/><key f="60" v="0"/></track>
  <flash node="shine" from="16" len="14" peak="200"/>
  <clip name="play" from="0" to="60" loop="1"/>
</effect>
