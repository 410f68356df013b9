<!-- The waiting spinner: a ring that turns while a request is out. -->
<effect out="page/animation/txdengDaiDeYuan.csb" kind="armature" w="160" h="160">
  <sprite name="ring" at="center" image="fx/spinner.png"/>
  <spin node="ring" len="40" turns="1"/>
  <clip name="spin" from="0" to="39" loop="1"/>
</effect>
