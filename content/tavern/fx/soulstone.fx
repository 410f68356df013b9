<!-- Soul stones collected: a shine sweeps over the stone and motes rise from it. -->
<effect out="page/animation/tx_hsHuoDeTiao.csb" kind="timeline" w="200" h="200">
  <sprite name="glow" at="center" image="fx/glow.png" w="220" h="220" opacity="0"/>
  <track node="glow" prop="color"><key f="0" v="#b6e3ff" ease="step"/></track>
  <flash node="glow" len="16"/>
  <burst image="fx/mote.png" from="4" len="24" count="12" radius="140"/>
  <slash from="8" len="12" angle="-40" size="0.8"/>
</effect>
