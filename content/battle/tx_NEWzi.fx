<!-- Beside the blood bar of a hero who may be captured in this fight: a small word that keeps pulsing. -->
<effect out="page/battle/animation/tx_NEWzi.csb" kind="timeline" w="72" h="36">
  <text name="word" style="title" at="center" w="72" h="36" size="24" color="gold" outline="#7a1c12,3"
        text="@ui:battle.capture.new"/>
  <glow node="word" len="40" low="150" high="255" grow="1.12"/>
  <clip name="animation_new" from="0" to="39" loop="1"/>
</effect>
