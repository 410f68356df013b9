<!-- The quality ring of a gained item, turning inside its frame: one clip per grade colour. -->
<effect out="page/animation/tx_jiuGuanHunShiGuangQuan.csb" kind="timeline" w="180" h="180">
  <sprite name="ring" at="center" image="fx/gradering.png" w="134" h="134"/>
  <track node="ring" prop="color">
    <key f="0" v="#c9c4b8" ease="step"/><key f="40" v="#4f9d55" ease="step"/><key f="80" v="#3d7fc4" ease="step"/>
    <key f="120" v="#8a52b8" ease="step"/><key f="160" v="#e08a2b" ease="step"/><key f="200" v="#d0342c" ease="step"/>
  </track>
  <track node="ring" prop="rot"><key f="0" v="0"/><key f="239" v="1080"/></track>
  <clip name="animation_guanQuanBai" from="0" to="39" loop="1"/>
  <clip name="animation__guanQuanLv" from="40" to="79" loop="1"/>
  <clip name="animation_guanQuanLan" from="80" to="119" loop="1"/>
  <clip name="animation_guanQuanZi" from="120" to="159" loop="1"/>
  <clip name="animation_guanQuanCheng" from="160" to="199" loop="1"/>
  <clip name="animation_guanQuanHong" from="200" to="239" loop="1"/>
</effect>
