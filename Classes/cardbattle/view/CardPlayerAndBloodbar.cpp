#include "cardbattle/view/CardPlayerAndBloodbar.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattleLook.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using namespace cardlook;

namespace {
constexpr float kBarWidth = kCardWidth - 20;
constexpr float kBarHeight = 22;
constexpr float kBloodSize = 22;
constexpr float kNameSize = 22;
constexpr float kNameHeight = 50; // two lines
constexpr float kNameY = 54;
constexpr float kPortrait = 70;
constexpr float kPortraitY = 112;
constexpr float kIconSize = 34;
constexpr float kFloatRise = 70;
constexpr float kFloatStep = 34; // one note's height
constexpr float kFloatSeconds = 0.9f;
constexpr float kReviveSeconds = 0.6f;
constexpr int kLastingLife = -10;
constexpr size_t kIconsShown = 5;
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}

// Two letters that stand for a hero without a portrait picture.
std::string initials(const std::string& name) {
    std::string out;
    for (char c : name)
        if (out.empty() || (c >= 'A' && c <= 'Z'))
            out += out.empty() ? static_cast<char>(std::toupper(c)) : c;
    return out.substr(0, 2);
}
} // namespace

CardPlayerAndBloodbar::CardPlayerAndBloodbar(int uid, int team, int position)
    : _uid(uid), _team(team), _position(position) {}

CardPlayerAndBloodbar::~CardPlayerAndBloodbar() {
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(this);
}

_CARD_BATTLE_HERO_INFO* CardPlayerAndBloodbar::hero() const {
    auto* manager = Card_BattleUserManager::existing();
    return manager ? manager->getHeroInfo(_uid) : nullptr;
}

bool CardPlayerAndBloodbar::init() {
    if (!Node::init()) return false;
    auto* h = hero();
    if (!h) return false;
    setContentSize({kCardWidth, kCardHeight});
    setAnchorPoint({0.5f, 0.5f});
    // Each card is found by the uid of its hero ("card1001", "card4002").
    setName("card" + std::to_string(_uid));
    auto body = eng::Node::create();
    _body = body.get();
    addChild(body);

    auto glow = eng::DrawNode::create();
    glow->drawSolidRect({-8, -8}, {kCardWidth + 8, kCardHeight + 8},
                        eng::Color4f(kGold.r / 255.f, kGold.g / 255.f, kGold.b / 255.f, 0.55f));
    glow->setVisible(false);
    _glow = glow.get();
    _body->addChild(glow);

    auto frame = eng::DrawNode::create();
    const eng::Color4 edge = gradeColor(h->grade);
    panel(*frame, {kCardWidth, kCardHeight}, _team == 1001 ? kJade : kLacquer, edge, 4);
    _body->addChild(frame);

    // The portrait, or the hero's initials on its side's colour.
    if (auto portrait = eng::Sprite::create("tx_" + h->heroId + ".png")) {
        const float scale = std::min(kPortrait / portrait->getContentSize().width,
                                     kPortrait / portrait->getContentSize().height);
        portrait->setScale(scale);
        portrait->setPosition(kCardWidth / 2, kPortraitY);
        _body->addChild(portrait);
    } else {
        auto mask = eng::DrawNode::create();
        mask->drawSolidCircle({kCardWidth / 2, kPortraitY}, kPortrait / 2, 32, eng::Color4f(kPaper));
        mask->drawCircle({kCardWidth / 2, kPortraitY}, kPortrait / 2, 32, eng::Color4f(edge));
        _body->addChild(mask);
        if (auto text = label(initials(h->heroName.empty() ? h->heroId : h->heroName), 34, kRed)) {
            text->setPosition(kCardWidth / 2, kPortraitY);
            _body->addChild(text);
        }
    }
    // A long name takes two lines rather than a smaller font.
    if (auto name =
            label(h->heroName.empty() ? h->heroId : h->heroName, kNameSize, kPaper, kCardWidth - 10)) {
        name->setOverflow(eng::Overflow::Shrink);
        name->setDimensions(kCardWidth - 10, kNameHeight);
        name->setPosition(kCardWidth / 2, kNameY);
        _body->addChild(name);
    }
    auto bar = eng::DrawNode::create();
    bar->setPosition(10, 6);
    _bar = bar.get();
    _body->addChild(bar);
    if (auto text = label("", kBloodSize, kPaper)) {
        text->setPosition(kCardWidth / 2, 6 + kBarHeight / 2);
        _bloodText = text.get();
        _body->addChild(text);
    }
    auto ring = eng::DrawNode::create();
    ring->setLineWidth(5);
    ring->drawRect({-4, -4}, {kCardWidth + 4, kCardHeight + 4}, eng::Color4f(kCritical));
    ring->setVisible(false);
    _ring = ring.get();
    addChild(ring);
    redrawBlood();
    if (h->dead) _body->setOpacity(90);

    auto touch = eng::TouchListener::create();
    touch->onBegan = [this](eng::Touch& t) {
        const eng::Vec2 local = convertToNodeSpace(t.getLocation());
        return local.x >= 0 && local.y >= 0 && local.x <= kCardWidth && local.y <= kCardHeight;
    };
    touch->onEnded = [this](eng::Touch&) {
        int uid = _uid;
        bus()->notificationEvent(CardBattleEventType::TouchHero, &uid);
    };
    addTouchListener(touch);

    bus()->registe(CardBattleNotificationType::Blood, this, _uid, [this](void* payload) {
        if (payload) updateBlood(*static_cast<CardBloodChange*>(payload));
    });
    bus()->registeEvent(CardBattleEventType::DieEnd, this, [this](void*, void* uid, void*) {
        if (uid && *static_cast<int*>(uid) == _uid) heroDieEnd();
    });
    bus()->registeEvent(CardBattleEventType::ReliveBegin, this, [this](void*, void* uid, void*) {
        if (uid && *static_cast<int*>(uid) == _uid) heroRelive();
    });
    bus()->registeEvent(CardBattleEventType::BuffShow, this, [this](void*, void*, void* info) {
        auto* shown = static_cast<CardBuffDamageInfo*>(info);
        if (shown && shown->ownerUid == _uid) onBuff(*shown);
    });
    return true;
}

void CardPlayerAndBloodbar::setHomePosition(eng::Vec2 home) {
    _home = home;
    setPosition(home);
}

void CardPlayerAndBloodbar::setSelectAimVisible(bool visible) {
    _ring->setVisible(visible);
}
void CardPlayerAndBloodbar::setActing(bool acting) {
    _glow->setVisible(acting);
}

void CardPlayerAndBloodbar::redrawBlood() {
    auto* h = hero();
    if (!h) return;
    const float share = h->maxHp() > 0 ? std::clamp(h->hp() / h->maxHp(), 0.0f, 1.0f) : 0.0f;
    _bar->clear();
    _bar->drawSolidRect({0, 0}, {kBarWidth, kBarHeight}, eng::Color4f(kInk));
    const eng::Color4 fill = share > 0.5f ? kHeal : share > 0.25f ? kGold : kDamage;
    if (share > 0)
        _bar->drawSolidRect({1, 1}, {1 + (kBarWidth - 2) * share, kBarHeight - 1}, eng::Color4f(fill));
    _bloodText->setString(std::to_string(static_cast<int>(h->hp())));
}

void CardPlayerAndBloodbar::showFloatingText(const std::string& text, eng::Color4 color, float size) {
    auto note = label(text, size, color);
    if (!note) return;
    const float lift = kFloatStep * static_cast<float>(_floating++ % 3); // notes at once stack
    note->setPosition(kCardWidth / 2, kCardHeight - 10 + lift);
    addChild(note, 50);
    note->runAction(eng::Sequence::create(
        {eng::Parallel::create({eng::MoveBy::create(kFloatSeconds, {0, kFloatRise}),
                                eng::Sequence::create({eng::Delay::create(kFloatSeconds * 0.6f),
                                                       eng::FadeTo::create(kFloatSeconds * 0.4f, 0)})}),
         eng::RemoveSelf::create()}));
}

void CardPlayerAndBloodbar::updateBlood(const CardBloodChange& change) {
    redrawBlood();
    if (change.dodge) {
        showFloatingText("Dodge", kPaper, 30);
        return;
    }
    if (change.amount < 0) {
        showFloatingText("+" + std::to_string(-change.amount), kHeal, 34);
        return;
    }
    if (change.amount == 0) {
        showFloatingText("Blocked", kMuted, 28);
        return;
    }
    if (change.crit)
        showFloatingText("Critical " + std::to_string(change.amount), kCritical, 40);
    else if (change.parry)
        showFloatingText("Parry " + std::to_string(change.amount), kMuted, 30);
    else
        showFloatingText("-" + std::to_string(change.amount), kDamage, 34);
    if (change.amount > 0)
        _body->runAction(
            eng::Sequence::create({eng::MoveBy::create(0.05f, {6, 0}), eng::MoveBy::create(0.1f, {-12, 0}),
                                   eng::MoveBy::create(0.05f, {6, 0})}));
}

void CardPlayerAndBloodbar::onBuff(const CardBuffDamageInfo& info) {
    const std::string name = CardRuleTexts::getInstance()->name(info.buffId);
    switch (info.kind) {
    case CardBuffDamageInfo::kGot: {
        if (info.isReplay || _icons.count(info.buffKey)) {
            showFloatingText(name, kGold, 22);
            return;
        }
        // Lasting stances of passive skills show when they act, not as states on the card.
        if (auto* h = hero()) {
            auto held = h->buffs().find(info.buffKey);
            if (held != h->buffs().end() && held->second->lifeCycle <= kLastingLife) return;
        }
        const bool harmful = CardRuleTexts::getInstance()->harmful(info.buffId);
        auto icon = eng::DrawNode::create();
        icon->drawSolidCircle({kIconSize / 2, kIconSize / 2}, kIconSize / 2, 20,
                              eng::Color4f(harmful ? kRed : kJade));
        icon->drawCircle({kIconSize / 2, kIconSize / 2}, kIconSize / 2, 20, eng::Color4f(kGold));
        icon->setContentSize({kIconSize, kIconSize});
        if (auto mark = label(CardRuleTexts::getInstance()->mark(info.buffId), 20, kPaper)) {
            mark->setPosition(kIconSize / 2, kIconSize / 2);
            icon->addChild(mark);
        }
        StateIcon state;
        state.node = icon.get();
        if (auto count = label("", 20, kCritical)) {
            count->setPosition(kIconSize - 2, 4);
            count->setVisible(false);
            state.count = count.get();
            icon->addChild(count);
        }
        addChild(icon, 40);
        _icons[info.buffKey] = state;
        layoutIcons();
        showFloatingText(name, harmful ? kDamage : kHeal, 22);
        return;
    }
    case CardBuffDamageInfo::kRemoved: {
        auto it = _icons.find(info.buffKey);
        if (it == _icons.end()) return;
        it->second.node->removeFromParent();
        _icons.erase(it);
        layoutIcons();
        return;
    }
    case CardBuffDamageInfo::kStackChanged: {
        auto it = _icons.find(info.buffKey);
        if (it == _icons.end() || !it->second.count) return;
        it->second.count->setString("x" + std::to_string(info.stackTimes));
        it->second.count->setVisible(info.stackTimes > 1);
        return;
    }
    case CardBuffDamageInfo::kTriggered:
        showFloatingText(name, kCritical, 22);
        for (const auto& [key, entry] : info.damages)
            if (entry.first == _uid && entry.second != 0) redrawBlood();
        return;
    default:
        return;
    }
}

void CardPlayerAndBloodbar::layoutIcons() {
    // States line up along the card's top edge, at most five to a row.
    size_t n = 0;
    for (auto& [key, icon] : _icons) {
        icon.node->setVisible(n < kIconsShown);
        icon.node->setPosition(4 + static_cast<float>(n % kIconsShown) * kIconSize,
                               kCardHeight - kIconSize - 2);
        ++n;
    }
}

void CardPlayerAndBloodbar::heroDieEnd() {
    redrawBlood();
    _body->runAction(eng::FadeTo::create(0.4f, 90));
    for (auto& [key, icon] : _icons)
        icon.node->removeFromParent();
    _icons.clear();
    runAction(eng::Sequence::create({eng::Delay::create(0.4f), eng::Call::create([] {
                                         bus()->notification(CardBattleNotificationType::JudgeEnd);
                                         bus()->notification(CardBattleNotificationType::AutoHeroInfo);
                                     })}));
}

void CardPlayerAndBloodbar::heroRelive() {
    showFloatingText("Revived", kHeal, 32);
    _body->runAction(
        eng::Sequence::create({eng::FadeTo::create(kReviveSeconds, 255), eng::Call::create([this] {
                                   if (auto* h = hero()) h->reviving = false;
                                   redrawBlood();
                                   int uid = _uid;
                                   bus()->notificationEvent(CardBattleEventType::ReliveEnd, nullptr, &uid);
                               })}));
}
