<!-- The microphone intro's field: geese over the field, moving slowly. -->
<effect out="page/guides/txzc017QiEZaYan.csb" kind="armature" w="200" h="120">
  <sprite name="mote" at="center" image="fx/mote.png" color="#f1e4c6"/>
  <float node="mote" from="0" len="80" rise="40"/>
</effect>
