/*
 * Lets the player fill the numbered slots of a card battle formation from a list of owned heroes.
 * `init` binds the slots and list cells of the layout, then loads the saved formation. A tap on a
 * slot selects it, and a tap on a cell puts that hero there. The hero id held by each slot card is
 * the working state, from which `formation` builds the map used for the cell marks and for saving.
 * Nothing reaches the record before `confirm`, so closing drops the changes. Slot numbers start at
 * 1, array indexes at 0.
 */
#include "cardbattle/view/CardHeroSelect.h"

#include "cardbattle/core/CardDataRecord.h"
#include "cardbattle/view/CardBattleLook.h"
#include "core/DataChangeNotification.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/pve/CradHeroFormatInteract.h"
#include "ui/UIShowMgr.h"

#include <algorithm>

namespace {
constexpr int kRingZ = 50; // the selection ring, over the formation's slots and faces

std::string portrait(const std::string& heroId) {
    return "tx_" + heroId + ".png";
}
// A hero without a configured name is shown by his id.
std::string nameOf(const std::string& heroId) {
    const std::string name = cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(heroId);
    return name.empty() ? heroId : name;
}
} // namespace

// Slots and list cells share this structure but name their box and marker differently, hence the
// two parameters. Parts the layout lacks stay null, so the users of a card must check them or rely
// on the check in `init`.
CardHeroSelect::Card CardHeroSelect::bind(eng::Node* widget, const char* nameBox, const char* marker) {
    Card card;
    card.widget = dynamic_cast<eng::ImageView*>(widget);
    if (!widget) return card;
    card.head = dynamic_cast<eng::ImageView*>(widget->findDescendant("Image_7"));
    card.nameBox = widget->findDescendant(nameBox);
    card.name = dynamic_cast<eng::Text*>(widget->findDescendant("Text_1"));
    card.level = dynamic_cast<eng::Text*>(widget->findDescendant("Text_2"));
    card.marker = widget->findDescendant(marker);
    listen(widget);
    return card;
}

// Returns null while the screen is already open, so the caller must check the result.
eng::Ptr<CardHeroSelect> CardHeroSelect::create() {
    if (UIShowMgr::getInstance()->isUIOpenByType(UIShowType::CardHeroSelect)) return nullptr;
    return make<CardHeroSelect>();
}

bool CardHeroSelect::init() {
    for (int n = 0; n < kSlots; ++n) {
        eng::Node* box = findNode("Image_24_" + std::to_string(n));
        _slots[n] = bind(box ? box->findDescendant("Image_6_6_0") : nullptr, "Image_2", "Image_13");
        // `show`, `empty` and `selectSlot` rely on this check: head and marker of a slot are later
        // used without a test. Name box and level may be missing.
        if (!_slots[n].widget || !_slots[n].head || !_slots[n].name || !_slots[n].marker) return false;
    }
    _confirm = find<eng::Widget>("Button_1_4");
    _close = find<eng::Widget>("Button_1");
    _confirm->setTag(kConfirmTag);
    _slots[2].widget->setTag(kThirdSlotTag);
    _slots[3].widget->setTag(kFourthSlotTag);
    listen(_confirm);
    listen(_close);

    // The offered heroes: every owned hero but those on guard, the higher grades first.
    std::vector<const WuJiangInfo*> owned;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (hero && hero->state != kGuardState) owned.push_back(hero.get());
    auto& base = cscommon::csHeroCfg::getInstance()->heroBase;
    // The sort is stable, so heroes of equal grade keep the order in which the manager lists them.
    std::stable_sort(owned.begin(), owned.end(), [&base](const WuJiangInfo* a, const WuJiangInfo* b) {
        return base.getHeroPinJie(a->id) > base.getHeroPinJie(b->id);
    });
    auto* list = find<eng::ListView>("ListView_1");
    eng::Widget* rowModel = list->getItemCount() > 0 ? list->getItem(0) : nullptr;
    if (!rowModel) return false;
    // Rounded up, so a partly filled last row counts: with 4 cells a row, 9 heroes give (9 + 3) /
    // 4 = 3 rows. The first row of the layout serves as the model for the added ones.
    const size_t rows = (owned.size() + kCellsPerRow - 1) / kCellsPerRow;
    while (list->getItemCount() < std::max<size_t>(rows, 1))
        list->pushBackCustomItem(rowModel->clone());
    // Cells are collected row by row, so cell n belongs to hero n of the sorted list. Missing
    // widgets still take a place and keep the two in step.
    for (size_t row = 0; row < list->getItemCount(); ++row)
        for (int k = 0; k < kCellsPerRow; ++k)
            _cells.push_back(bind(list->getItem(row)->findDescendant("Image_6_" + std::to_string(k)),
                                  "Image_10", "Image_37"));
    for (size_t n = 0; n < _cells.size(); ++n) {
        Card& cell = _cells[n];
        if (!cell.widget) continue;
        if (n < owned.size()) {
            _heroes.push_back(owned[n]->id);
            show(cell, owned[n]->id);
            // `show` looks the level up by hero id; this writes the level of this very entry.
            if (cell.level) cell.level->setString(std::to_string(owned[n]->level));
        } else {
            // Left-over cells of the last row keep an empty hero id, which `refreshTips` and
            // `chooseHero` ignore.
            cell.widget->setVisible(false);
        }
    }

    // The newest hero is the one with the highest uid. With no heroes this is the end iterator,
    // which the loop tests before it reads it.
    const auto newest =
        std::ranges::max_element(owned, {}, [](const WuJiangInfo* hero) { return hero->uid; });
    const CardDataRecord::Formation& placed = CardDataRecord::getInstance()->getFromatInfo();
    bool spareTagged = false;
    for (size_t n = 0; n < owned.size() && n < _cells.size(); ++n) {
        if (!_cells[n].widget) continue;
        const bool isPlaced =
            std::ranges::any_of(placed, [&](const auto& p) { return p.second == owned[n]->id; });
        if (newest != owned.end() && owned[n] == *newest) {
            _cells[n].widget->setTag(kNewestHeroTag);
        } else if (!isPlaced && !spareTagged) {
            // The spare tag goes to one cell only: the first in grade order whose hero is neither
            // the newest nor in the saved formation.
            _cells[n].widget->setTag(kSpareHeroTag);
            spareTagged = true;
        }
    }
    // Every slot starts from the empty look, since the loop below touches only the slots that get
    // a hero. Saved positions out of range and heroes no longer owned are skipped, and their slots
    // stay empty.
    for (int slot = 1; slot <= kSlots; ++slot)
        empty(slot);
    for (const auto& [position, heroId] : CardDataRecord::getInstance()->getFromatInfo())
        if (position >= 1 && position <= kSlots &&
            wuJiangManager().getWuJiangById(std::string_view(heroId))) {
            show(_slots[position - 1], heroId);
            _slots[position - 1].marker->setVisible(false);
        }
    auto ring = eng::DrawNode::create();
    ring->setLineWidth(6);
    // The square is drawn around its own origin, 98 to each side, so `selectSlot` can centre it by
    // copying the position of a slot's box.
    ring->drawRect({-98, -98}, {98, 98}, eng::Color4f(cardlook::kCritical));
    _ring = ring.get();
    if (eng::Node* formation = findNode("Image_1_2")) formation->addChild(ring, kRingZ);
    selectSlot(1);
    refreshTips();
    setUIShowType(UIShowType::CardHeroSelect);
    return true;
}

// The marker is left to the caller, because it means opposite things: on a slot it shows that the
// place is empty, on a list cell that the hero is placed.
void CardHeroSelect::show(Card& card, const std::string& heroId) {
    card.heroId = heroId;
    if (card.head) {
        card.head->loadTexture(portrait(heroId));
        card.head->setVisible(true);
    }
    if (card.nameBox) card.nameBox->setVisible(true);
    if (card.name) card.name->setString(nameOf(heroId));
    if (card.level)
        if (const WuJiangInfo* hero = wuJiangManager().getWuJiangById(std::string_view(heroId)))
            card.level->setString(std::to_string(hero->level));
}

void CardHeroSelect::empty(int slot) {
    Card& card = _slots[slot - 1];
    card.heroId.clear();
    card.head->setVisible(false);
    if (card.nameBox) card.nameBox->setVisible(false);
    card.marker->setVisible(true);
}

// Must run after each change of the slots, as the marks are worked out from them. Heroes are
// compared by id, so two cells with the same id are both marked.
void CardHeroSelect::refreshTips() {
    const auto placed = formation();
    for (Card& cell : _cells) {
        if (!cell.marker) continue;
        bool inFormation = false;
        for (const auto& [slot, heroId] : placed)
            inFormation = inFormation || heroId == cell.heroId;
        cell.marker->setVisible(inFormation && !cell.heroId.empty());
    }
}

// Empty slots are left out: heroes in the first and third slot give the keys 1 and 3.
std::map<int, std::string> CardHeroSelect::formation() const {
    std::map<int, std::string> out;
    for (int n = 0; n < kSlots; ++n)
        if (!_slots[n].heroId.empty()) out[n + 1] = _slots[n].heroId;
    return out;
}

void CardHeroSelect::selectSlot(int slot) {
    if (slot < 1 || slot > kSlots) return;
    _selected = slot;
    eng::Node* box = _slots[slot - 1].widget->getParent();
    if (_ring && box) _ring->setPosition(box->getPosition());
}

void CardHeroSelect::chooseHero(const std::string& heroId) {
    if (heroId.empty()) return;
    // The hero first leaves any slot he holds, so he never stands twice. With slot 4 selected, a
    // hero from slot 2 moves over and slot 2 becomes empty. This has to come before `show`, or the
    // slot just filled would be cleared again. The former hero of the selected slot is replaced,
    // not swapped.
    for (int n = 0; n < kSlots; ++n)
        if (_slots[n].heroId == heroId) empty(n + 1);
    show(_slots[_selected - 1], heroId);
    _slots[_selected - 1].marker->setVisible(false);
    refreshTips();
}

void CardHeroSelect::confirm() {
    const auto chosen = formation();
    CardDataRecord::getInstance()->setFromatInfo(chosen);
    std::map<int, std::string> sent;
    // The record keeps only the filled slots, while the message names every slot, with an empty
    // string for a free one. With slots 1 and 3 filled, slot 2 is sent as empty.
    for (int slot = 1; slot <= kSlots; ++slot)
        sent[slot] = chosen.count(slot) ? chosen.at(slot) : std::string();
    CradHeroFormatInteract::getInstance()->sendFormatInfo(sent);
    // Sent after the record is updated, so a listener that reads the formation finds the new one.
    DataChangeNotification::getInstance()->notification(DataChange::HeroStateChanged);
    close(true);
}

void CardHeroSelect::onTouchEnded(eng::Widget* widget) {
    playClickSound();
    if (widget == _confirm) return confirm();
    if (widget == _close) return close(true);
    for (int n = 0; n < kSlots; ++n)
        if (widget == _slots[n].widget) return selectSlot(n + 1);
    for (const Card& cell : _cells)
        if (widget == cell.widget) return chooseHero(cell.heroId);
}
