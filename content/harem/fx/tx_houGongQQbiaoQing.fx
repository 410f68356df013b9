<!-- The face a lady shows as she answers: one clip a face, from cross (01) to smitten (09); each stays
     until the next answer clears it. -->
<effect out="page/harem/animation/tx_houGongQQbiaoQing.csb" kind="timeline" w="90" h="90">
  <sprite name="f1" at="center" image="page/harem/animation/face1.png" w="80" h="80" visible="0"/>
  <sprite name="f2" at="center" image="page/harem/animation/face2.png" w="80" h="80" visible="0"/>
  <sprite name="f3" at="center" image="page/harem/animation/face3.png" w="80" h="80" visible="0"/>
  <sprite name="f4" at="center" image="page/harem/animation/face4.png" w="80" h="80" visible="0"/>
  <sprite name="f5" at="center" image="page/harem/animation/face5.png" w="80" h="80" visible="0"/>
  <sprite name="f6" at="center" image="page/harem/animation/face6.png" w="80" h="80" visible="0"/>
  <sprite name="f7" at="center" image="page/harem/animation/face7.png" w="80" h="80" visible="0"/>
  <sprite name="f8" at="center" image="page/harem/animation/face8.png" w="80" h="80" visible="0"/>
  <sprite name="f9" at="center" image="page/harem/animation/face9.png" w="80" h="80" visible="0"/>
  <track node="f1" prop="visible"><key f="0" v="1" ease="step"/><key f="20" v="0"/></track>
  <pop node="f1" from="0" len="10" over="1.3"/>
  <clip name="animation_manYi01" from="0" to="19"/>
  <track node="f2" prop="visible"><key f="0" v="0" ease="step"/><key f="20" v="1" ease="step"/><key f="40" v="0"/></track>
  <pop node="f2" from="20" len="10" over="1.3"/>
  <clip name="animation_manYi02" from="20" to="39"/>
  <track node="f3" prop="visible"><key f="0" v="0" ease="step"/><key f="40" v="1" ease="step"/><key f="60" v="0"/></track>
  <pop node="f3" from="40" len="10" over="1.3"/>
  <clip name="animation_manYi03" from="40" to="59"/>
  <track node="f4" prop="visible"><key f="0" v="0" ease="step"/><key f="60" v="1" ease="step"/><key f="80" v="0"/></track>
  <pop node="f4" from="60" len="10" over="1.3"/>
  <clip name="animation_manYi04" from="60" to="79"/>
  <track node="f5" prop="visible"><key f="0" v="0" ease="step"/><key f="80" v="1" ease="step"/><key f="100" v="0"/></track>
  <pop node="f5" from="80" len="10" over="1.3"/>
  <clip name="animation_manYi05" from="80" to="99"/>
  <track node="f6" prop="visible"><key f="0" v="0" ease="step"/><key f="100" v="1" ease="step"/><key f="120" v="0"/></track>
  <pop node="f6" from="100" len="10" over="1.3"/>
  <clip name="animation_manYi06" from="100" to="119"/>
  <track node="f7" prop="visible"><key f="0" v="0" ease="step"/><key f="120" v="1" ease="step"/><key f="140" v="0"/></track>
  <pop node="f7" from="120" len="10" over="1.3"/>
  <clip name="animation_manYi07" from="120" to="139"/>
  <track node="f8" prop="visible"><key f="0" v="0" ease="step"/><key f="140" v="1" ease="step"/><key f="160" v="0"/></track>
  <pop node="f8" from="140" len="10" over="1.3"/>
  <clip name="animation_manYi08" from="140" to="159"/>
  <track node="f9" prop="visible"><key f="0" v="0" ease="step"/><key f="160" v="1" ease="step"/><key f="180" v="0"/></track>
  <pop node="f9" from="160" len="10" over="1.3"/>
  <clip name="animation_manYi09" from="160" to="179"/>
</effect>
