/*
 * Declares the trigger buffs through macros: a list entry becomes one final class deriving from
 * CardBuffClass of itself, with the hooks it names as public overrides. The bodies are in
 * BuffTriggers.cpp, so a hook added to an entry needs a matching definition there. The helper
 * macros are undefined at the end, which keeps their names out of files that include this header.
 */
#pragma once

// Buffs that answer a moment of the battle with sub-buffs or general tokens: marks on hits and kills,
// stances at round ends, stacks from lost blood, and rewards for the player's pool.
#include "cardbattle/buffs/CardBuffClass.h"

// Taking the hooks as variable arguments lets a declaration contain commas, since __VA_ARGS__ puts
// them back. Name is also the template argument, so the base knows the concrete class.
#define KV_CARD_TRIGGER_BUFF(Name, ...)                                                                      \
    class Name final : public CardBuffClass<Name> {                                                          \
    public:                                                                                                  \
        __VA_ARGS__                                                                                          \
    };

// The macro brings its own semicolon, so entries add none and two hooks can stand side by side, as
// for CardBuffBZhiYuan. Damage and info arrive by value: an _End hook can react to a hit but not
// alter it.
#define KV_ON_DAMAGE_END                                                                                     \
    bool onDamage_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
#define KV_ON_DAMAGED_END                                                                                    \
    bool onDamaged_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
// Damage and info are references here, so a _Begin hook can change the hit before it is applied.
#define KV_ON_DAMAGED_BEGIN                                                                                  \
    bool onDamaged_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
#define KV_ON_DAMAGE_BEGIN                                                                                   \
    bool onDamage_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;

// Entries that spell out a hook instead of using a macro must write its semicolon themselves.
KV_CARD_TRIGGER_BUFF(CardBuffBFanJiYinJi, KV_ON_DAMAGE_END)
KV_CARD_TRIGGER_BUFF(CardBuffBFengXian, bool onDie() override;)
KV_CARD_TRIGGER_BUFF(CardBuffBFengYu, KV_ON_DAMAGED_END)
KV_CARD_TRIGGER_BUFF(CardBuffBHuan, KV_ON_DAMAGED_END)
KV_CARD_TRIGGER_BUFF(CardBuffBJianJia, KV_ON_DAMAGED_END)
KV_CARD_TRIGGER_BUFF(CardBuffBJianShou, bool onRoundEnd() override;)
KV_CARD_TRIGGER_BUFF(CardBuffBPo, KV_ON_DAMAGED_END)
KV_CARD_TRIGGER_BUFF(CardBuffBQiDing, bool onSkillBegin(int& cost) override;)
KV_CARD_TRIGGER_BUFF(CardBuffBShuJinHuoLuo, KV_ON_DAMAGE_END)
KV_CARD_TRIGGER_BUFF(CardBuffBXinMo, bool onRoundEnd() override;)
KV_CARD_TRIGGER_BUFF(CardBuffBYunXuan, KV_ON_DAMAGE_END)
KV_CARD_TRIGGER_BUFF(CardBuffBZhiYuan, KV_ON_DAMAGED_END bool onDie() override;)
KV_CARD_TRIGGER_BUFF(CardBuffDianJiang, bool onRoundBegin() override;)
KV_CARD_TRIGGER_BUFF(CardBuffDingJun, bool onSkillBegin(int& cost) override;)
KV_CARD_TRIGGER_BUFF(CardBuffFengYin, KV_ON_DAMAGE_END)
KV_CARD_TRIGGER_BUFF(CardBuffFuChouNuHuo, bool onOtherHeroDied_Begin(int uid) override;)
KV_CARD_TRIGGER_BUFF(CardBuffFuHuoXiangYi, KV_ON_DAMAGED_END)
KV_CARD_TRIGGER_BUFF(CardBuffJianJia, KV_ON_DAMAGED_END)
KV_CARD_TRIGGER_BUFF(CardBuffJuQi, KV_ON_DAMAGE_BEGIN)
KV_CARD_TRIGGER_BUFF(CardBuffKuangQi, KV_ON_DAMAGED_END bool onRoundEnd() override;)
KV_CARD_TRIGGER_BUFF(CardBuffRongYao_ZB, KV_ON_DAMAGE_END)
KV_CARD_TRIGGER_BUFF(CardBuffShaChangDianBing, bool onRoundBegin() override;)
KV_CARD_TRIGGER_BUFF(CardBuffXianXueZhiNu, KV_ON_DAMAGED_END)
KV_CARD_TRIGGER_BUFF(CardBuffYuanQi, KV_ON_DAMAGED_BEGIN)
KV_CARD_TRIGGER_BUFF(CardBuffZBeiShui, KV_ON_DAMAGED_END)
KV_CARD_TRIGGER_BUFF(CardBuffZBingFeng, KV_ON_DAMAGE_END)
KV_CARD_TRIGGER_BUFF(CardBuffZDianBing, bool onRoundBegin() override;)
KV_CARD_TRIGGER_BUFF(CardBuffZKuangZhan, KV_ON_DAMAGE_END)
KV_CARD_TRIGGER_BUFF(CardBuffZShouHu, KV_ON_DAMAGED_BEGIN)
KV_CARD_TRIGGER_BUFF(CardBuffZhanZhiShang, bool onOtherHeroDied_Begin(int uid) override;)

#undef KV_CARD_TRIGGER_BUFF
#undef KV_ON_DAMAGE_END
#undef KV_ON_DAMAGED_END
#undef KV_ON_DAMAGED_BEGIN
#undef KV_ON_DAMAGE_BEGIN
