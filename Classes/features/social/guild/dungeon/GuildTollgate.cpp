/*
 * Runs the guild dungeon's window, whose first page chooses a grade and shows its boss, and whose
 * second page shows the damage ranking, the boss with his skills and the way into the fight. Each
 * step waits for the server: enterAndOpen creates the window after the entry reply, onBtnEnter
 * turns to the second page after the ranking reply, and onBeginSucc starts the fight after the
 * begin reply. The pages share _grade and take their figures from GuildCopyManager when they are
 * filled, so a reply has to be stored there before its event is posted.
 */
#include "features/social/guild/dungeon/GuildTollgate.h"

#include <fmt/format.h>

#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardDataRecord.h"
#include "cardbattle/rules/CardHeroSkillCfg.h"
#include "cardbattle/view/CardHeroSelect.h"
#include "core/MyUserDefault.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/dungeon/GuildFight.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"

namespace {
constexpr const char* kGradeNormal = "ui/tab_n.png";
constexpr const char* kGradeChosen = "ui/tab_s.png";
constexpr int kStarChildren = 4;
constexpr int kTextNoFormation = 10477;
constexpr int kExpressionState = 1;
constexpr eng::Color4 kOwnRowText{31, 26, 23, 255}; // ink black
constexpr eng::Color4 kOtherRowText{255, 255, 255, 255};
constexpr eng::Color4 kRowShadow{110, 110, 110, 255};
constexpr const char* kRowPlate = "page/general/ghHang.png";
constexpr const char* kOwnRowPlate = "page/general/ghHangZiJi.png";

void noAnswer() {
    MessageBoxKv::show(Tip::NoAnswer);
}
} // namespace

GuildTollgate::GuildTollgate() : WndBase("ccsRes/ui_gonghuifuben.csb") {}

void GuildTollgate::enterAndOpen(bool rankingPage) {
    GuildInteract::getInstance()->sendEnterGuildTollgate();
    // The window does not exist yet, so the running scene owns this wait.
    WaitingFor::show({.owner = eng::Director::get().getRunningScene(),
                      .success = DataChange::GuildCopyEntered,
                      .onSuccess =
                          [rankingPage] {
                              // Has to come before create, because init already fills the first
                              // page with the main boss of the saved grade.
                              GuildCopyManager::getInstance()->initTollgateInfo_allGrade();
                              eng::Ptr<GuildTollgate> wnd = create();
                              if (!wnd) return;
                              if (!rankingPage) {
                                  wnd->open();
                                  return;
                              }
                              // For the ranking page the window is made hidden and asks for the
                              // ranking at once. It opens after kRankingPageDelay, which gives the
                              // reply time to turn it to the second page.
                              wnd->setVisible(false);
                              wnd->onBtnEnter();
                              // The delayed call holds a weak pointer, so it does nothing if the
                              // window is gone by then.
                              eng::WeakPtr<GuildTollgate> weak(wnd.get());
                              wnd->scheduleOnce(
                                  [weak](float) {
                                      if (GuildTollgate* shown = weak.get()) shown->open();
                                  },
                                  kRankingPageDelay, "showRankingPage");
                          },
                      .onTimeout = noAnswer});
}

GuildTollgate::~GuildTollgate() {
    // The chosen grade is saved when the window is destroyed, and init of the next one reads it
    // back.
    MyUserDefault::getInstance()->setIntegerForKey(kGradeKey, _grade);
}

// Both pages lay out the boss alike under different node names, which the caller passes in. The
// skill nodes are not bound here: init adds them for the second page alone, so the first page's
// area must be filled without skills.
GuildTollgate::BossArea GuildTollgate::bindBoss(eng::Node* area, const char* picture, const char* name,
                                                const char* stars, const char* blood) {
    BossArea boss;
    boss.picture = findIn<eng::ImageView>(area, picture);
    boss.name = findIn<eng::Text>(findIn<eng::Node>(area, name), "Text_20");
    eng::Node* container = findIn<eng::Node>(area, stars);
    // The container itself is the first star and its four children are the others, which makes
    // five entries.
    boss.stars.push_back(container);
    for (int i = 0; i < kStarChildren; ++i)
        boss.stars.push_back(findIn<eng::Node>(container, fmt::format("Image_1_2_3_{}", i)));
    eng::Node* bar = findIn<eng::Node>(area, blood);
    boss.blood = findIn<eng::LoadingBar>(bar, "LoadingBar_1");
    boss.bloodText = findIn<eng::Text>(bar, "Text_23");
    return boss;
}

bool GuildTollgate::init() {
    _first = find<eng::Node>("Image_1");
    _second = find<eng::Node>("Image_2");
    for (int i = 0; i < kGrades; ++i) {
        // The layout counts its buttons from 1, so index 0 is Button_2_1 and stands for grade
        // kFirstGrade.
        _grades[static_cast<std::size_t>(i)] = findIn<eng::Button>(_first, fmt::format("Button_2_{}", i + 1));
        listen(_grades[static_cast<std::size_t>(i)]);
    }
    _firstBoss = bindBoss(findIn<eng::Node>(_first, "Image_1_2"), "Image_1_2_3", "Image_1_2_2",
                          "Image_1_2_31", "Image_2_2_5_0");
    eng::Node* secondArea = findIn<eng::Node>(_second, "Image_2_1");
    _secondBoss = bindBoss(secondArea, "Image_2_2_3", "Image_2_2_2", "Image_2_2_4", "Image_2_2_5");
    _secondBoss.activeSkill = findIn<eng::Node>(secondArea, "Image_2_2_6");
    _secondBoss.activeIcon = findIn<eng::ImageView>(_secondBoss.activeSkill, "Image_2_2_6_1");
    _secondBoss.passiveSkill = findIn<eng::Node>(secondArea, "Image_2_2_7");
    _secondBoss.passiveIcon = findIn<eng::ImageView>(_secondBoss.passiveSkill, "Image_2_2_7_1");
    _firstRank = findIn<eng::Text>(findIn<eng::Node>(_first, "Image_3_0_0"), "Text_29");
    _secondRank = findIn<eng::Text>(findIn<eng::Node>(_second, "Image_3"), "Text_29");
    _close = findIn<eng::Button>(_first, "Button_1");
    _enter = findIn<eng::Button>(_first, "Button_7");
    _back = findIn<eng::Button>(_second, "Button_1");
    _challenge = findIn<eng::Button>(_second, "Button_7");
    _formation = findIn<eng::Button>(_second, "Button_2");
    for (eng::Button* button : {_close, _enter, _back, _challenge, _formation})
        listen(button);
    eng::Node* ranking = findIn<eng::Node>(_second, "Image_2_3");
    _list = findIn<eng::ListView>(ranking, "ListView_1");
    _rowTemplate = findIn<eng::Widget>(ranking, "Panel_1");
    // The row in the layout serves only as the model for list items. It is hidden here, and
    // fillRows sets the visibility of each real row.
    _rowTemplate->setVisible(false);
    _list->setItemModel(_rowTemplate);
    _list->removeAllItems();
    // This listener is what starts the fight, which is why the wait in onBtnChallenge names no
    // success handler.
    listenTo(DataChange::GuildCopyBattleBegan, [this] { onBeginSucc(); });

    _first->setVisible(true);
    _second->setVisible(false);
    _grade = MyUserDefault::getInstance()->getIntegerForKey(kGradeKey, kFirstGrade);
    // A saved value counts only if it is one of the kGrades multiples of kFirstGrade. Zero, a
    // value past the last grade or one between two grades falls back to the first.
    if (_grade < kFirstGrade || _grade > kFirstGrade * kGrades || _grade % kFirstGrade != 0)
        _grade = kFirstGrade;
    // Only the first page is filled now; the second has to wait for the ranking, and onEnterSucc
    // fills it.
    fillBoss(_firstBoss, false);
    fillOwnRank(false);
    refreshGrades();
    return true;
}

void GuildTollgate::refreshGrades() {
    for (int i = 0; i < kGrades; ++i) {
        eng::Button* button = _grades[static_cast<std::size_t>(i)];
        button->loadTextureNormal((i + 1) * kFirstGrade == _grade ? kGradeChosen : kGradeNormal);
    }
}

void GuildTollgate::fillOwnRank(bool bothPages) {
    // A rank below zero is shown as 0.
    const int rank = std::max(0, GuildCopyManager::getInstance()->getSelfRandByGrade(_grade));
    _firstRank->setString(fmt::format("{}", rank));
    if (bothPages) _secondRank->setString(fmt::format("{}", rank));
}

// Fills one page's boss from two sources: name, figure, stars and skills come from the stage's
// scene, while the blood comes from the server's record. It can be called again for another grade,
// so it sets visibility both ways and does not rely on what the last boss left.
void GuildTollgate::fillBoss(BossArea& area, bool withSkills) {
    GuildCopyManager* copy = GuildCopyManager::getInstance();
    const CardBattlePlayerDef* boss = copy->getCurTolgateBossInfo(_grade);
    if (!boss) {
        // A grade whose stage could not be read shows an empty stand with no blood to fight for.
        eng::log::error("guild", "the dungeon's grade {} has no main boss", _grade);
        area.name->setString("");
        area.picture->setVisible(false);
        for (eng::Node* star : area.stars)
            star->setVisible(false);
        area.blood->setPercent(0);
        area.bloodText->setString("0/0");
        if (withSkills) {
            area.activeSkill->setVisible(false);
            area.passiveSkill->setVisible(false);
        }
        return;
    }
    area.name->setString(boss->name);
    std::string picture = GameTools::getHeroShapeSpriteName(boss->hero.heroId, boss->hero.base.shape);
    GameTools::checkSpriteName(picture);
    area.picture->setVisible(true);
    area.picture->loadTexture(picture);
    // The boss hangs from his hero's anchor (high on the figure); the picture nodes of both pages stand
    // where that point goes.
    const auto [ax, ay] =
        cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(boss->hero.heroId, boss->hero.star);
    area.picture->setAnchorPoint({ax, ay});
    UICommonInterface::heroExpressionShow(area.picture, true, boss->hero.heroId, kExpressionState);
    // Entry i stands for star i + 1: a boss of 3 stars shows entries 0 to 2 and hides 3 and 4.
    for (std::size_t i = 0; i < area.stars.size(); ++i)
        area.stars[i]->setVisible(boss->hero.star >= static_cast<int>(i) + 1);
    const GuildBossInfo blood = copy->getBossInfoByLv(_grade);
    area.bloodText->setString(fmt::format("{}/{}", std::max(0, blood.curBlood), std::max(0, blood.maxBlood)));
    // A boss at 250 of 1000 fills the bar to 25. A maximum of 0, as for a boss without a record,
    // gives an empty bar and avoids dividing by zero.
    area.blood->setPercent(blood.maxBlood > 0 ? 100.0f * static_cast<float>(std::max(0, blood.curBlood)) /
                                                    static_cast<float>(blood.maxBlood)
                                              : 0.0f);
    if (!withSkills) return;
    CardHeroSkillCfg* skills = CardHeroSkillCfg::getInstance();
    const std::string active = skills->getActiveSkillById(boss->hero.heroId).first;
    // An empty name means that the hero has no active skill, so the whole node is hidden and no
    // icon is loaded.
    area.activeSkill->setVisible(!active.empty());
    if (!active.empty()) {
        std::string icon = active + ".png";
        GameTools::checkSpriteName(icon);
        area.activeIcon->loadTexture(icon);
    }
    const auto passives = skills->getPassiveSkill(boss->hero.heroId, boss->hero.star);
    area.passiveSkill->setVisible(!passives.empty());
    // The page has one passive icon, so with several passives the last of them is the one that
    // stays on it.
    for (const auto& [skill, level] : passives) {
        std::string icon = skill + ".png";
        GameTools::checkSpriteName(icon);
        area.passiveIcon->loadTexture(icon);
    }
}

void GuildTollgate::onTouchBegan(eng::Widget*) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void GuildTollgate::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) return close(true);
    if (widget == _enter) return onBtnEnter();
    if (widget == _back) {
        // Going back only swaps the pages. The grade buttons belong to the first page, so its boss
        // still matches _grade, and fillOwnRank(true) has already renewed its rank.
        _second->setVisible(false);
        _first->setVisible(true);
        return;
    }
    if (widget == _challenge) return onBtnChallenge();
    if (widget == _formation) {
        if (eng::Ptr<CardHeroSelect> formation = CardHeroSelect::create()) formation->open();
        return;
    }
    for (int i = 0; i < kGrades; ++i)
        if (widget == _grades[static_cast<std::size_t>(i)]) return onBtnGrade((i + 1) * kFirstGrade);
}

void GuildTollgate::onBtnGrade(int grade) {
    // Pressing the grade already chosen refills nothing; only the button pictures are set again.
    if (grade != _grade) {
        _grade = grade;
        fillBoss(_firstBoss, false);
        fillOwnRank(false);
    }
    refreshGrades();
}

void GuildTollgate::onBtnEnter() {
    GuildInteract::getInstance()->sendMemberHurtList(_grade);
    // The button stays off while the request is pending, so a second press cannot send another.
    // All three outcomes switch it on again, since the player can come back to this page.
    _enter->setTouchEnabled(false);
    WaitingFor::show({.owner = this,
                      .success = DataChange::GuildCopyHurtList,
                      .onSuccess =
                          [this] {
                              _enter->setTouchEnabled(true);
                              onEnterSucc();
                          },
                      .onFailure = [this] { _enter->setTouchEnabled(true); },
                      .onTimeout =
                          [this] {
                              _enter->setTouchEnabled(true);
                              noAnswer();
                          }});
}

// Turns to the second page without a request, so it shows the ranking that GuildCopyManager
// already holds.
void GuildTollgate::showRankingPage() {
    onEnterSucc();
}

void GuildTollgate::onEnterSucc() {
    _first->setVisible(false);
    // Rows have to be created and bound before fillRows, which walks _rows and not the ranking.
    prepareRows();
    fillBoss(_secondBoss, true);
    fillOwnRank(true);
    fillRows();
    // A grade whose boss has no blood left can still be viewed, but not challenged.
    const bool alive = GuildCopyManager::getInstance()->getBossInfoByLv(_grade).curBlood > 0;
    _challenge->setEnabled(alive);
    _challenge->setTouchEnabled(alive);
    _second->setVisible(true);
}

void GuildTollgate::prepareRows() {
    const std::size_t entries = GuildCopyManager::getInstance()->getDamageListInfo().size();
    // The list grows and never shrinks. After a ranking of 10 and then one of 6 there are still 10
    // rows, and fillRows hides the last four.
    while (_list->getItemCount() < entries)
        _list->pushBackDefaultItem();
    _list->refreshView();
    // Starts at the first item not yet bound, so _rows[i] always belongs to list item i and no
    // item is bound twice.
    for (std::size_t i = _rows.size(); i < _list->getItemCount(); ++i) {
        Row row;
        row.node = _list->getItem(i);
        row.plate = findIn<eng::ImageView>(row.node, "Image_33");
        row.rank = findIn<eng::Text>(row.plate, "Text_33_1");
        row.name = findIn<eng::Text>(row.plate, "Text_33_1_0");
        row.damage = findIn<eng::Text>(row.plate, "Text_33_1_1");
        _rows.push_back(row);
    }
}

void GuildTollgate::fillRows() {
    const auto ranking = GuildCopyManager::getInstance()->getDamageListInfo();
    const int own = userInfo().id;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        Row& row = _rows[i];
        if (i >= ranking.size()) {
            row.node->setVisible(false);
            continue;
        }
        const GuildDamageList& entry = ranking[i];
        row.node->setVisible(true);
        // The rank is the entry's place in the list as the manager returns it; nothing is sorted
        // here.
        row.rank->setString(fmt::format("{}", i + 1));
        row.name->setString(entry.name);
        row.damage->setString(fmt::format("{}", entry.damage));
        // The player's own row stands out on a light plate in ink.
        row.plate->loadTexture(entry.roleId == own ? kOwnRowPlate : kRowPlate);
        // Rows are reused, and one that showed the player may show someone else next time. Each
        // branch therefore sets both the effect and the colour.
        for (eng::Text* text : {row.rank, row.name, row.damage}) {
            if (entry.roleId == own) {
                text->disableEffect();
                text->setTextColor(kOwnRowText);
            } else {
                text->enableShadow(kRowShadow, {2, -2});
                text->setTextColor(kOtherRowText);
            }
        }
    }
    _list->refreshView();
}

void GuildTollgate::onBtnChallenge() {
    // Without a card formation there is nobody to fight with, so the player gets a message and no
    // request goes out.
    if (CardDataRecord::getInstance()->getFromatInfo().empty()) {
        MessageBoxKv::show(uitext::get(kTextNoFormation), BtnType::Ensure);
        return;
    }
    // If the request could not be sent, no reply will come, so there is no wait and the button
    // stays usable.
    if (!GuildInteract::getInstance()->sendBeginBattle(_grade)) return;
    _challenge->setTouchEnabled(false);
    WaitingFor::show({.owner = this,
                      .success = DataChange::GuildCopyBattleBegan,
                      .onFailure = [this] { _challenge->setTouchEnabled(true); },
                      .onTimeout =
                          [this] {
                              _challenge->setTouchEnabled(true);
                              noAnswer();
                          }});
}

void GuildTollgate::onBeginSucc() {
    _challenge->setTouchEnabled(true);
    // The event reaches this window whenever it is posted, so the fight starts only while the
    // second page is on show.
    if (!isVisible() || !_second->isVisible()) return;
    GuildCopyManager* copy = GuildCopyManager::getInstance();
    // Has to be stored before the fight adds to the total: GuildBalanceLayer::fightDamage
    // subtracts it to get the damage of this fight alone.
    copy->damageAtFightStart = copy->getSelfDamageVal();
    guildfight::startBattle(_grade);
}
