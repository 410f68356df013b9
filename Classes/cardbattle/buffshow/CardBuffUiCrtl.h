#pragma once
// Turns what the buff rules report on the battle's bus (a buff got, acting, stacked or ended) into the
// displays on the cards: one display node per buff held on the field, keyed by the buff's order number.
// One controller lives per card battle, with its battlefield.

#include "cardbattle/buffshow/CardBuffUI.h"

#include <map>

struct CardBuffDamageInfo;

class CardBuffUiCrtl {
public:
    // Listens to the bus of the running battle; the displays go on `field`, the cards come from `cards`.
    static std::unique_ptr<CardBuffUiCrtl> create(eng::Node* field, CardBuffUI::CardLookup cards);
    CardBuffUiCrtl(eng::Node* field, CardBuffUI::CardLookup cards);
    ~CardBuffUiCrtl();
    CardBuffUiCrtl(const CardBuffUiCrtl&) = delete;
    CardBuffUiCrtl& operator=(const CardBuffUiCrtl&) = delete;

    void onBuff(const CardBuffDamageInfo& info);
    // Every display goes at once, without its end show (the battle is closing).
    void clearThis();
    CardBuffUI* displayOf(int buffKey) const;
    size_t size() const { return _buffs.size(); }

private:
    void onBuffGet(const CardBuffDamageInfo& info);
    void onBuffTrigget(const CardBuffDamageInfo& info);
    void onBuffRemove(const CardBuffDamageInfo& info);
    void onBuffOverLap(const CardBuffDamageInfo& info);

    eng::Node* _field;
    CardBuffUI::CardLookup _cards;
    std::map<int, eng::Ptr<CardBuffUI>> _buffs; // buff order number -> its display
};
