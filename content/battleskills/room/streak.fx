<!-- The kill-streak banner of a ranked room: one clip for each length of streak, 1 to 6. -->
<effect out="page/animation/tx_paiWeiSaiLianShaZi.csb" kind="timeline" w="240" h="120">
  <sprite name="glow" at="center" image="fx/glow_red.png" w="240" h="120" opacity="0"/>
  <text name="s1" style="title" at="center" w="240" h="56" size="36" text="Defeated!" visible="0"/>
  <text name="s2" style="title" at="center" w="240" h="56" size="36" text="Two in a Row!" visible="0"/>
  <text name="s3" style="title" at="center" w="240" h="56" size="36" text="Three in a Row!" visible="0"/>
  <text name="s4" style="title" at="center" w="240" h="56" size="38" text="Four in a Row!" visible="0"/>
  <text name="s5" style="title" at="center" w="240" h="56" size="40" text="Unstoppable!" visible="0"/>
  <text name="s6" style="title" at="center" w="240" h="56" size="42" text="Legendary!" visible="0"/>
  <track node="s1" prop="visible"><key f="0" v="0" ease="step"/><key f="0" v="1" ease="step"/><key f="29" v="0" ease="step"/></track>
  <pop node="s1" from="0" len="8" over="1.3"/>
  <flash node="glow" from="0" len="20" peak="200"/>
  <clip name="animation_1" from="0" to="28"/>
  <track node="s2" prop="visible"><key f="0" v="0" ease="step"/><key f="30" v="1" ease="step"/><key f="59" v="0" ease="step"/></track>
  <pop node="s2" from="30" len="8" over="1.3"/>
  <flash node="glow" from="30" len="20" peak="200"/>
  <clip name="animation_2" from="30" to="58"/>
  <track node="s3" prop="visible"><key f="0" v="0" ease="step"/><key f="60" v="1" ease="step"/><key f="89" v="0" ease="step"/></track>
  <pop node="s3" from="60" len="8" over="1.3"/>
  <flash node="glow" from="60" len="20" peak="200"/>
  <clip name="animation_3" from="60" to="88"/>
  <track node="s4" prop="visible"><key f="0" v="0" ease="step"/><key f="90" v="1" ease="step"/><key f="119" v="0" ease="step"/></track>
  <pop node="s4" from="90" len="8" over="1.3"/>
  <flash node="glow" from="90" len="20" peak="200"/>
  <clip name="animation_4" from="90" to="118"/>
  <track node="s5" prop="visible"><key f="0" v="0" ease="step"/><key f="120" v="1" ease="step"/><key f="149" v="0" ease="step"/></track>
  <pop node="s5" from="120" len="8" over="1.3"/>
  <flash node="glow" from="120" len="20" peak="200"/>
  <clip name="animation_5" from="120" to="148"/>
  <track node="s6" prop="visible"><key f="0" v="0" ease="step"/><key f="150" v="1" ease="step"/><key f="179" v="0" ease="step"/></track>
  <pop node="s6" from="150" len="8" over="1.3"/>
  <flash node="glow" from="150" len="20" peak="200"/>
  <clip name="animation_6" from="150" to="178"/>
</effect>
