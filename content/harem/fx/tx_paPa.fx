<!-- A visit won: hearts and petals burst around her, a banner unfolds. -->
<effect out="page/harem/animation/tx_paPa.csb" kind="timeline" w="720" h="720">
  <sprite name="glow" at="center" image="fx/glow.png" w="560" h="560" opacity="0"/>
  <sprite name="heart" at="center" image="page/harem/animation/heartBig.png" w="200" h="200"/>
  <sprite name="banner" at="center" dy="-190" image="page/harem/animation/bannerWin.png" w="560" h="110"/>
  <fade node="glow" from="0" len="10" start="0" to="230"/>
  <pop node="heart" from="0" len="14" over="1.35"/>
  <burst image="page/harem/animation/heart.png" from="6" len="30" count="12" radius="300" size="0.6"/>
  <burst image="page/harem/animation/petal.png" from="12" len="34" count="16" radius="330" size="0.8"/>
  <banner node="banner" from="16" len="14"/>
  <fade node="glow" from="60" len="20" to="0"/>
  <clip name="animation_paPa" from="0" to="99"/>
</effect>
