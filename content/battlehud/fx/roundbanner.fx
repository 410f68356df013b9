<!-- The own hero's round begins in a battle of few rounds: a banner; the plaque beside shows the count. -->
<effect out="page/battle/animation/tx_huiHeShu.csb" kind="timeline" w="460" h="140">
  <image name="banner" at="center" image="ui/ribbon_red.png" scale9="64,30,64,30" w="440" h="100" opacity="0">
    <text style="title" at="center" w="360" h="60" size="40" text="Your turn!"/>
  </image>
  <banner node="banner" len="12"/>
  <fade node="banner" from="50" len="14" start="255" to="0"/>
  <clip name="animation_1" from="0" to="64"/>
  <clip name="animation_2" from="0" to="64"/>
  <clip name="animation_3" from="0" to="64"/>
  <clip name="animation_4" from="0" to="64"/>
  <clip name="animation_5" from="0" to="64"/>
  <clip name="animation_6" from="0" to="64"/>
  <clip name="animation_7" from="0" to="64"/>
  <clip name="animation_8" from="0" to="64"/>
  <clip name="animation_9" from="0" to="64"/>
  <clip name="animation_10" from="0" to="64"/>
  <clip name="animation_11" from="0" to="64"/>
  <clip name="animation_12" from="0" to="64"/>
  <clip name="animation_13" from="0" to="64"/>
  <clip name="animation_14" from="0" to="64"/>
  <clip name="animation_15" from="0" to="64"/>
  <clip name="animation_16" from="0" to="64"/>
  <clip name="animation_17" from="0" to="64"/>
  <clip name="animation_18" from="0" to="64"/>
  <clip name="animation_19" from="0" to="64"/>
  <clip name="animation_20" from="0" to="64"/>
  <clip name="animation_21" from="0" to="64"/>
  <clip name="animation_22" from="0" to="64"/>
  <clip name="animation_23" from="0" to="64"/>
  <clip name="animation_24" from="0" to="64"/>
  <clip name="animation_25" from="0" to="64"/>
  <clip name="animation_26" from="0" to="64"/>
  <clip name="animation_27" from="0" to="64"/>
  <clip name="animation_28" from="0" to="64"/>
  <clip name="animation_29" from="0" to="64"/>
  <clip name="animation_30" from="0" to="64"/>
  <clip name="animation_31" from="0" to="64"/>
  <clip name="animation_32" from="0" to="64"/>
  <clip name="animation_33" from="0" to="64"/>
  <clip name="animation_34" from="0" to="64"/>
  <clip name="animation_35" from="0" to="64"/>
  <clip name="animation_36" from="0" to="64"/>
  <clip name="animation_37" from="0" to="64"/>
  <clip name="animation_38" from="0" to="64"/>
  <clip name="animation_39" from="0" to="64"/>
  <clip name="animation_40" from="0" to="64"/>
</effect>
