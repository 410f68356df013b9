<!-- The lantern of a duel's penalty: it sways with the glyph of what it changes (attack, defence, fury, blood), which the game shows. -->
<effect out="page/animation/tx_jiaoZhenShiBaiDengLong.csb" kind="timeline" w="140" h="180">
  <image name="glow" at="center" image="fx/glow.png" w="160" h="200" opacity="120"/>
  <image name="lamp" at="center" image="page/animation/duel_lantern_jade.png" w="120" h="150"/>
  <text name="gong" style="title" at="center" w="100" h="100" size="56" color="gold" text="攻" visible="0"/>
  <text name="fang" style="title" at="center" w="100" h="100" size="56" color="gold" text="防" visible="0"/>
  <text name="bao" style="title" at="center" w="100" h="100" size="56" color="gold" text="暴" visible="0"/>
  <text name="xue" style="title" at="center" w="100" h="100" size="56" color="gold" text="血" visible="0"/>
  <glow node="glow" len="40" low="80" high="200"/>
  <glow node="glow" from="40" len="40" low="80" high="200"/>
  <glow node="glow" from="80" len="40" low="80" high="200"/>
  <glow node="glow" from="120" len="40" low="80" high="200"/>
  <clip name="animation_gong" from="0" to="39" loop="1"/>
  <clip name="animation_fang" from="40" to="79" loop="1"/>
  <clip name="animation_bao" from="80" to="119" loop="1"/>
  <clip name="animation_xue" from="120" to="159" loop="1"/>
</effect>
