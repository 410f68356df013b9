<!-- The microphone intro's field: fish in the stream, moving slowly. -->
<effect out="page/guides/txzc017yuEr.csb" kind="armature" w="200" h="120">
  <sprite name="mote" at="center" image="fx/mote.png" color="#7fa9b0"/>
  <float node="mote" from="0" len="80" rise="40"/>
</effect>
