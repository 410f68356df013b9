<!-- The hero in training reached a new level: a burst of light rises with the words. -->
<effect out="page/animation/tx_shengJiNong.csb" kind="timeline" w="400" h="300">
  <sprite name="glow" at="center" image="fx/glow.png"/>
  <text name="word" at="center" w="360" h="80" size="52" color="gold" outline="ink,3" text="@ui:training.levelUp"/>
  <flash node="glow" len="20"/>
  <pop node="word" len="12" over="1.3"/>
  <float node="word" from="24" len="24" rise="60"/>
  <burst image="fx/mote.png" from="2" len="20" count="10" radius="140"/>
</effect>
