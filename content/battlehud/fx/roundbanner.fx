<!-- The own hero's round begins in a battle of few rounds: how many rounds are left, in gold over the
     field, while the round banner above says whose round it is. Clip animation_N shows N. The node sits
     at the middle of the screen, where the hero of the round stands: the words show below his feet. -->
<effect out="page/battle/animation/tx_huiHeShu.csb" kind="timeline" w="460" h="100">
  <text name="left1" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="Last round!" visible="0"/>
  <text name="left2" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="2 rounds left" visible="0"/>
  <text name="left3" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="3 rounds left" visible="0"/>
  <text name="left4" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="4 rounds left" visible="0"/>
  <text name="left5" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="5 rounds left" visible="0"/>
  <text name="left6" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="6 rounds left" visible="0"/>
  <text name="left7" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="7 rounds left" visible="0"/>
  <text name="left8" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="8 rounds left" visible="0"/>
  <text name="left9" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="9 rounds left" visible="0"/>
  <text name="left10" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="10 rounds left" visible="0"/>
  <text name="left11" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="11 rounds left" visible="0"/>
  <text name="left12" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="12 rounds left" visible="0"/>
  <text name="left13" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="13 rounds left" visible="0"/>
  <text name="left14" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="14 rounds left" visible="0"/>
  <text name="left15" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="15 rounds left" visible="0"/>
  <text name="left16" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="16 rounds left" visible="0"/>
  <text name="left17" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="17 rounds left" visible="0"/>
  <text name="left18" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="18 rounds left" visible="0"/>
  <text name="left19" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="19 rounds left" visible="0"/>
  <text name="left20" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="20 rounds left" visible="0"/>
  <text name="left21" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="21 rounds left" visible="0"/>
  <text name="left22" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="22 rounds left" visible="0"/>
  <text name="left23" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="23 rounds left" visible="0"/>
  <text name="left24" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="24 rounds left" visible="0"/>
  <text name="left25" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="25 rounds left" visible="0"/>
  <text name="left26" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="26 rounds left" visible="0"/>
  <text name="left27" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="27 rounds left" visible="0"/>
  <text name="left28" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="28 rounds left" visible="0"/>
  <text name="left29" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="29 rounds left" visible="0"/>
  <text name="left30" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="30 rounds left" visible="0"/>
  <text name="left31" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="31 rounds left" visible="0"/>
  <text name="left32" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="32 rounds left" visible="0"/>
  <text name="left33" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="33 rounds left" visible="0"/>
  <text name="left34" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="34 rounds left" visible="0"/>
  <text name="left35" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="35 rounds left" visible="0"/>
  <text name="left36" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="36 rounds left" visible="0"/>
  <text name="left37" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="37 rounds left" visible="0"/>
  <text name="left38" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="38 rounds left" visible="0"/>
  <text name="left39" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="39 rounds left" visible="0"/>
  <text name="left40" style="title" at="center" dy="-250" w="440" h="64" size="44" color="gold" outline="ink,3" text="40 rounds left" visible="0"/>
  <track node="left1" prop="visible"><key f="0" v="1" ease="step"/><key f="64" v="0" ease="step"/></track>
  <pop node="left1" from="0" len="10"/>
  <fade node="left1" from="50" len="14" start="255" to="0"/>
  <track node="left2" prop="visible"><key f="0" v="0" ease="step"/><key f="70" v="1" ease="step"/><key f="134" v="0" ease="step"/></track>
  <pop node="left2" from="70" len="10"/>
  <fade node="left2" from="120" len="14" start="255" to="0"/>
  <track node="left3" prop="visible"><key f="0" v="0" ease="step"/><key f="140" v="1" ease="step"/><key f="204" v="0" ease="step"/></track>
  <pop node="left3" from="140" len="10"/>
  <fade node="left3" from="190" len="14" start="255" to="0"/>
  <track node="left4" prop="visible"><key f="0" v="0" ease="step"/><key f="210" v="1" ease="step"/><key f="274" v="0" ease="step"/></track>
  <pop node="left4" from="210" len="10"/>
  <fade node="left4" from="260" len="14" start="255" to="0"/>
  <track node="left5" prop="visible"><key f="0" v="0" ease="step"/><key f="280" v="1" ease="step"/><key f="344" v="0" ease="step"/></track>
  <pop node="left5" from="280" len="10"/>
  <fade node="left5" from="330" len="14" start="255" to="0"/>
  <track node="left6" prop="visible"><key f="0" v="0" ease="step"/><key f="350" v="1" ease="step"/><key f="414" v="0" ease="step"/></track>
  <pop node="left6" from="350" len="10"/>
  <fade node="left6" from="400" len="14" start="255" to="0"/>
  <track node="left7" prop="visible"><key f="0" v="0" ease="step"/><key f="420" v="1" ease="step"/><key f="484" v="0" ease="step"/></track>
  <pop node="left7" from="420" len="10"/>
  <fade node="left7" from="470" len="14" start="255" to="0"/>
  <track node="left8" prop="visible"><key f="0" v="0" ease="step"/><key f="490" v="1" ease="step"/><key f="554" v="0" ease="step"/></track>
  <pop node="left8" from="490" len="10"/>
  <fade node="left8" from="540" len="14" start="255" to="0"/>
  <track node="left9" prop="visible"><key f="0" v="0" ease="step"/><key f="560" v="1" ease="step"/><key f="624" v="0" ease="step"/></track>
  <pop node="left9" from="560" len="10"/>
  <fade node="left9" from="610" len="14" start="255" to="0"/>
  <track node="left10" prop="visible"><key f="0" v="0" ease="step"/><key f="630" v="1" ease="step"/><key f="694" v="0" ease="step"/></track>
  <pop node="left10" from="630" len="10"/>
  <fade node="left10" from="680" len="14" start="255" to="0"/>
  <track node="left11" prop="visible"><key f="0" v="0" ease="step"/><key f="700" v="1" ease="step"/><key f="764" v="0" ease="step"/></track>
  <pop node="left11" from="700" len="10"/>
  <fade node="left11" from="750" len="14" start="255" to="0"/>
  <track node="left12" prop="visible"><key f="0" v="0" ease="step"/><key f="770" v="1" ease="step"/><key f="834" v="0" ease="step"/></track>
  <pop node="left12" from="770" len="10"/>
  <fade node="left12" from="820" len="14" start="255" to="0"/>
  <track node="left13" prop="visible"><key f="0" v="0" ease="step"/><key f="840" v="1" ease="step"/><key f="904" v="0" ease="step"/></track>
  <pop node="left13" from="840" len="10"/>
  <fade node="left13" from="890" len="14" start="255" to="0"/>
  <track node="left14" prop="visible"><key f="0" v="0" ease="step"/><key f="910" v="1" ease="step"/><key f="974" v="0" ease="step"/></track>
  <pop node="left14" from="910" len="10"/>
  <fade node="left14" from="960" len="14" start="255" to="0"/>
  <track node="left15" prop="visible"><key f="0" v="0" ease="step"/><key f="980" v="1" ease="step"/><key f="1044" v="0" ease="step"/></track>
  <pop node="left15" from="980" len="10"/>
  <fade node="left15" from="1030" len="14" start="255" to="0"/>
  <track node="left16" prop="visible"><key f="0" v="0" ease="step"/><key f="1050" v="1" ease="step"/><key f="1114" v="0" ease="step"/></track>
  <pop node="left16" from="1050" len="10"/>
  <fade node="left16" from="1100" len="14" start="255" to="0"/>
  <track node="left17" prop="visible"><key f="0" v="0" ease="step"/><key f="1120" v="1" ease="step"/><key f="1184" v="0" ease="step"/></track>
  <pop node="left17" from="1120" len="10"/>
  <fade node="left17" from="1170" len="14" start="255" to="0"/>
  <track node="left18" prop="visible"><key f="0" v="0" ease="step"/><key f="1190" v="1" ease="step"/><key f="1254" v="0" ease="step"/></track>
  <pop node="left18" from="1190" len="10"/>
  <fade node="left18" from="1240" len="14" start="255" to="0"/>
  <track node="left19" prop="visible"><key f="0" v="0" ease="step"/><key f="1260" v="1" ease="step"/><key f="1324" v="0" ease="step"/></track>
  <pop node="left19" from="1260" len="10"/>
  <fade node="left19" from="1310" len="14" start="255" to="0"/>
  <track node="left20" prop="visible"><key f="0" v="0" ease="step"/><key f="1330" v="1" ease="step"/><key f="1394" v="0" ease="step"/></track>
  <pop node="left20" from="1330" len="10"/>
  <fade node="left20" from="1380" len="14" start="255" to="0"/>
  <track node="left21" prop="visible"><key f="0" v="0" ease="step"/><key f="1400" v="1" ease="step"/><key f="1464" v="0" ease="step"/></track>
  <pop node="left21" from="1400" len="10"/>
  <fade node="left21" from="1450" len="14" start="255" to="0"/>
  <track node="left22" prop="visible"><key f="0" v="0" ease="step"/><key f="1470" v="1" ease="step"/><key f="1534" v="0" ease="step"/></track>
  <pop node="left22" from="1470" len="10"/>
  <fade node="left22" from="1520" len="14" start="255" to="0"/>
  <track node="left23" prop="visible"><key f="0" v="0" ease="step"/><key f="1540" v="1" ease="step"/><key f="1604" v="0" ease="step"/></track>
  <pop node="left23" from="1540" len="10"/>
  <fade node="left23" from="1590" len="14" start="255" to="0"/>
  <track node="left24" prop="visible"><key f="0" v="0" ease="step"/><key f="1610" v="1" ease="step"/><key f="1674" v="0" ease="step"/></track>
  <pop node="left24" from="1610" len="10"/>
  <fade node="left24" from="1660" len="14" start="255" to="0"/>
  <track node="left25" prop="visible"><key f="0" v="0" ease="step"/><key f="1680" v="1" ease="step"/><key f="1744" v="0" ease="step"/></track>
  <pop node="left25" from="1680" len="10"/>
  <fade node="left25" from="1730" len="14" start="255" to="0"/>
  <track node="left26" prop="visible"><key f="0" v="0" ease="step"/><key f="1750" v="1" ease="step"/><key f="1814" v="0" ease="step"/></track>
  <pop node="left26" from="1750" len="10"/>
  <fade node="left26" from="1800" len="14" start="255" to="0"/>
  <track node="left27" prop="visible"><key f="0" v="0" ease="step"/><key f="1820" v="1" ease="step"/><key f="1884" v="0" ease="step"/></track>
  <pop node="left27" from="1820" len="10"/>
  <fade node="left27" from="1870" len="14" start="255" to="0"/>
  <track node="left28" prop="visible"><key f="0" v="0" ease="step"/><key f="1890" v="1" ease="step"/><key f="1954" v="0" ease="step"/></track>
  <pop node="left28" from="1890" len="10"/>
  <fade node="left28" from="1940" len="14" start="255" to="0"/>
  <track node="left29" prop="visible"><key f="0" v="0" ease="step"/><key f="1960" v="1" ease="step"/><key f="2024" v="0" ease="step"/></track>
  <pop node="left29" from="1960" len="10"/>
  <fade node="left29" from="2010" len="14" start="255" to="0"/>
  <track node="left30" prop="visible"><key f="0" v="0" ease="step"/><key f="2030" v="1" ease="step"/><key f="2094" v="0" ease="step"/></track>
  <pop node="left30" from="2030" len="10"/>
  <fade node="left30" from="2080" len="14" start="255" to="0"/>
  <track node="left31" prop="visible"><key f="0" v="0" ease="step"/><key f="2100" v="1" ease="step"/><key f="2164" v="0" ease="step"/></track>
  <pop node="left31" from="2100" len="10"/>
  <fade node="left31" from="2150" len="14" start="255" to="0"/>
  <track node="left32" prop="visible"><key f="0" v="0" ease="step"/><key f="2170" v="1" ease="step"/><key f="2234" v="0" ease="step"/></track>
  <pop node="left32" from="2170" len="10"/>
  <fade node="left32" from="2220" len="14" start="255" to="0"/>
  <track node="left33" prop="visible"><key f="0" v="0" ease="step"/><key f="2240" v="1" ease="step"/><key f="2304" v="0" ease="step"/></track>
  <pop node="left33" from="2240" len="10"/>
  <fade node="left33" from="2290" len="14" start="255" to="0"/>
  <track node="left34" prop="visible"><key f="0" v="0" ease="step"/><key f="2310" v="1" ease="step"/><key f="2374" v="0" ease="step"/></track>
  <pop node="left34" from="2310" len="10"/>
  <fade node="left34" from="2360" len="14" start="255" to="0"/>
  <track node="left35" prop="visible"><key f="0" v="0" ease="step"/><key f="2380" v="1" ease="step"/><key f="2444" v="0" ease="step"/></track>
  <pop node="left35" from="2380" len="10"/>
  <fade node="left35" from="2430" len="14" start="255" to="0"/>
  <track node="left36" prop="visible"><key f="0" v="0" ease="step"/><key f="2450" v="1" ease="step"/><key f="2514" v="0" ease="step"/></track>
  <pop node="left36" from="2450" len="10"/>
  <fade node="left36" from="2500" len="14" start="255" to="0"/>
  <track node="left37" prop="visible"><key f="0" v="0" ease="step"/><key f="2520" v="1" ease="step"/><key f="2584" v="0" ease="step"/></track>
  <pop node="left37" from="2520" len="10"/>
  <fade node="left37" from="2570" len="14" start="255" to="0"/>
  <track node="left38" prop="visible"><key f="0" v="0" ease="step"/><key f="2590" v="1" ease="step"/><key f="2654" v="0" ease="step"/></track>
  <pop node="left38" from="2590" len="10"/>
  <fade node="left38" from="2640" len="14" start="255" to="0"/>
  <track node="left39" prop="visible"><key f="0" v="0" ease="step"/><key f="2660" v="1" ease="step"/><key f="2724" v="0" ease="step"/></track>
  <pop node="left39" from="2660" len="10"/>
  <fade node="left39" from="2710" len="14" start="255" to="0"/>
  <track node="left40" prop="visible"><key f="0" v="0" ease="step"/><key f="2730" v="1" ease="step"/><key f="2794" v="0" ease="step"/></track>
  <pop node="left40" from="2730" len="10"/>
  <fade node="left40" from="2780" len="14" start="255" to="0"/>
  <clip name="animation_1" from="0" to="64"/>
  <clip name="animation_2" from="70" to="134"/>
  <clip name="animation_3" from="140" to="204"/>
  <clip name="animation_4" from="210" to="274"/>
  <clip name="animation_5" from="280" to="344"/>
  <clip name="animation_6" from="350" to="414"/>
  <clip name="animation_7" from="420" to="484"/>
  <clip name="animation_8" from="490" to="554"/>
  <clip name="animation_9" from="560" to="624"/>
  <clip name="animation_10" from="630" to="694"/>
  <clip name="animation_11" from="700" to="764"/>
  <clip name="animation_12" from="770" to="834"/>
  <clip name="animation_13" from="840" to="904"/>
  <clip name="animation_14" from="910" to="974"/>
  <clip name="animation_15" from="980" to="1044"/>
  <clip name="animation_16" from="1050" to="1114"/>
  <clip name="animation_17" from="1120" to="1184"/>
  <clip name="animation_18" from="1190" to="1254"/>
  <clip name="animation_19" from="1260" to="1324"/>
  <clip name="animation_20" from="1330" to="1394"/>
  <clip name="animation_21" from="1400" to="1464"/>
  <clip name="animation_22" from="1470" to="1534"/>
  <clip name="animation_23" from="1540" to="1604"/>
  <clip name="animation_24" from="1610" to="1674"/>
  <clip name="animation_25" from="1680" to="1744"/>
  <clip name="animation_26" from="1750" to="1814"/>
  <clip name="animation_27" from="1820" to="1884"/>
  <clip name="animation_28" from="1890" to="1954"/>
  <clip name="animation_29" from="1960" to="2024"/>
  <clip name="animation_30" from="2030" to="2094"/>
  <clip name="animation_31" from="2100" to="2164"/>
  <clip name="animation_32" from="2170" to="2234"/>
  <clip name="animation_33" from="2240" to="2304"/>
  <clip name="animation_34" from="2310" to="2374"/>
  <clip name="animation_35" from="2380" to="2444"/>
  <clip name="animation_36" from="2450" to="2514"/>
  <clip name="animation_37" from="2520" to="2584"/>
  <clip name="animation_38" from="2590" to="2654"/>
  <clip name="animation_39" from="2660" to="2724"/>
  <clip name="animation_40" from="2730" to="2794"/>
</effect>
