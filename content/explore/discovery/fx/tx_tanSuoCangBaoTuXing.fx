<!-- The sparkle on the chosen treasure map: a soft glow with motes rising from it. -->
<effect out="page/animation/discovery/tx_tanSuoCangBaoTuXing.csb" kind="timeline" w="120" h="120">
  <sprite name="glow" at="center" image="fx/glow.png" w="130" h="130"/>
  <glow node="glow" len="40"/>
  <burst image="fx/mote.png" from="0" len="30" count="5" radius="60"/>
</effect>
