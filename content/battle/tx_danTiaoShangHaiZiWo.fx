<!-- The word over a hero struck in a duel: where the blow landed. One clip a word. -->
<effect out="page/battle/animation/tx_danTiaoShangHaiZiWo.csb" kind="timeline" w="260" h="90">
  <text name="head" style="title" at="center" w="260" h="80" size="44" color="gold" outline="#1f1a17,4"
        text="@ui:battle.hit.head" visible="0"/>
  <text name="body" style="title" at="center" w="260" h="80" size="40" color="gold" outline="#1f1a17,4"
        text="@ui:battle.hit.body" visible="0"/>
  <text name="horse" style="title" at="center" w="260" h="80" size="40" color="gold" outline="#1f1a17,4"
        text="@ui:battle.hit.horse" visible="0"/>
  <track node="head" prop="visible"><key f="0" v="1" ease="step"/><key f="23" v="0"/></track>
  <track node="body" prop="visible"><key f="0" v="0" ease="step"/><key f="24" v="1" ease="step"/><key f="47" v="0"/></track>
  <track node="horse" prop="visible"><key f="0" v="0" ease="step"/><key f="48" v="1" ease="step"/><key f="71" v="0"/></track>
  <pop node="head" from="0" len="8" over="1.4"/>
  <float node="head" from="8" len="15" rise="40"/>
  <pop node="body" from="24" len="8" over="1.3"/>
  <float node="body" from="32" len="15" rise="40"/>
  <pop node="horse" from="48" len="8" over="1.3"/>
  <float node="horse" from="56" len="15" rise="40"/>
  <clip name="animation_zhanShou" from="0" to="23"/>
  <clip name="animation_mingZhong" from="24" to="47"/>
  <clip name="animation_lueMa" from="48" to="71"/>
</effect>
