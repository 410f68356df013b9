<!-- A crow carrying a bomb, bobbing as it flies. -->
<effect out="page/battle/units/txWuYaZhaDan.csb" kind="armature" w="150" h="110">
  <sprite name="crow" at="center" image="page/battle/units/unit_crow.png"/>
  <track node="crow" prop="y"><key f="0" v="55"/><key f="10" v="63"/><key f="20" v="55"/></track>
  <clip name="play" from="0" to="19" loop="1"/>
</effect>
