<!-- Picking up a drop: what it held rises from the bag and fades. -->
<effect out="page/battle/animation/tx_liangCaoXiaoShi18.csb" kind="timeline" w="240" h="100">
  <text name="gain" style="title" at="center" w="240" h="80" size="40" color="gold" outline="#1f1a17,4"
        text="+18 rations"/>
  <pop node="gain" len="8"/>
  <clip name="play" from="0" to="39" loop="0"/>
</effect>
