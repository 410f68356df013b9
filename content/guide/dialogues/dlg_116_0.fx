<!-- Guide 116, step 0: the guide girl's words. -->
<effect out="page/guides/dlg_116_0.csb" kind="timeline" w="470" h="200">
  <use piece="guide.say" name="box" at="center" text="The Practice Ground: spar with other lords in open rooms."/>
  <pop node="box" from="0" len="10"/>
  <glow node="box" from="10" len="40" low="235" high="255" grow="1.02"/>
  <clip name="in" from="0" to="9"/>
  <clip name="idle" from="10" to="49" loop="1"/>
</effect>
