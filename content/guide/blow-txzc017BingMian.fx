<!-- The microphone intro's field: soldiers on the hills, moving slowly. -->
<effect out="page/guides/txzc017BingMian.csb" kind="armature" w="200" h="120">
  <sprite name="mote" at="center" image="fx/mote.png" color="#6a5a48"/>
  <float node="mote" from="0" len="80" rise="40"/>
</effect>
