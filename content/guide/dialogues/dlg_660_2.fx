<!-- Guide 660, step 2: the guide girl's words. -->
<effect out="page/guides/dlg_660_2.csb" kind="timeline" w="470" h="200">
  <use piece="guide.say" name="box" at="center" text="Confirm him, and he is on his way!"/>
  <pop node="box" from="0" len="10"/>
  <glow node="box" from="10" len="40" low="235" high="255" grow="1.02"/>
  <clip name="in" from="0" to="9"/>
  <clip name="idle" from="10" to="49" loop="1"/>
</effect>
