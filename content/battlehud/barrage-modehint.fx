<!-- The one-time hint of the launch-mode switch. -->
<effect out="page/battle/animation/tx_xsydDanTiaoXuanMoShi.csb" kind="timeline" w="720" h="1280">
  <panel name="shade" fill="1" color="ink" opacity="170"/>
  <image name="card" style="paper" at="center" w="600" h="360">
    <text style="title" at="top" dy="-50" w="520" h="56" text="Two ways to launch"/>
    <text style="body" at="center" dy="-20" w="520" h="160" text="Blow into the microphone to power your hero, and tilt to aim. Or drag on the field and let go."/>
    <text style="caption" at="bottom" dy="40" w="520" h="40" align="center" text="Tap anywhere to switch"/>
  </image>
  <glow node="card" len="40" low="235" high="255" grow="1.02"/>
  <clip name="animation_xuanYunXu" from="0" to="39" loop="1"/>
  <clip name="animation_xuanMoShi" from="0" to="39" loop="1"/>
</effect>
