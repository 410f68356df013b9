// The turns of a visit: what she says and how the lord answers, the favour bar and the score that
// pops up, the incense, the rule of favour, and the end of the game with its rewards.
#include "features/harem/wnd/ConcubineLuck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

#include "cscommon/battle/Random.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserConcubineManager.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "features/harem/ConcubineCfg.h"
#include "features/harem/ConcubineDataInteract.h"
#include "features/harem/HaremDataMgr.h"
#include "features/harem/wnd/HaremRules.h"
#include "features/harem/wnd/HaremWndTools.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/goods/GoodsShowWnd.h"

namespace {

constexpr int kTextFull = 10228;
constexpr int kTextWine = 10229;
constexpr int kTextProsperityTop = 10305;
constexpr int kTextProsperity = 10306;
constexpr int kTextSouls = 10307;
// Base of a block of texts: the personality number is added to it, so personality 3 reads text
// 10403.
constexpr int kTextPersonality = 10400;
constexpr int kBehaviorWon = 405;
constexpr int kBehaviorLost = 406;
// Together with kBarInterval this sets the speed of the bar: 0.6 percent every 0.03 seconds is 20
// percent a second, so a fall of 30 percent takes 50 ticks, about a second and a half.
constexpr float kBarStep = 0.6f;
constexpr float kBarInterval = 0.03f;
constexpr float kEpsilon = 1e-6f;
constexpr eng::Vec2 kPopupAt{532, 698};
constexpr const char* kTick = "tx_hgDaGou.csb";
constexpr const char* kWon = "tx_paPa.csb";
constexpr const char* kLost = "tx_chongXinShiBai.csb";
constexpr const char* kBarTimer = "barTimer";

using harem::behaviour;
using harem::pictureExists;
using harem::uiText;

void playSound(const std::string& file) {
    eng::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Key under which a lady's marks are looked up, two digits each for turn type and option: type 3
// with option 2 gives "0302". The gear tables take the number type * 100 + option instead, here
// 302.
std::string markKey(int type, int option) {
    return fmt::format("{:02d}{:02d}", type, option);
}

} // namespace

// Speech drives the score: the bubble grows from nothing in one second, and only then does
// scorePopup run, which in turn starts the bar. _popupScore and _barTarget must therefore be set
// before that second is over.
void ConcubineLuck::say(const std::string& line) {
    // The height is measured once, before this method has set a line, so that clearSpeech can
    // restore it later.
    if (!_bubbleKnown) {
        _bubbleKnown = true;
        _bubbleHeight = _ladyBubble->getContentSize().height;
        _lordHead->setVisible(false);
        _lordBubble->setVisible(false);
    }
    _ladyBubble->setVisible(true);
    _ladyBubble->setScale(0);
    _ladyText->setString(line);
    // The action may end after the window has gone, so the callback holds a weak handle and does
    // nothing once it is empty. The timers and actions further down follow the same pattern.
    eng::WeakPtr<ConcubineLuck> self(this);
    _ladyBubble->runAction(eng::Sequence::create({eng::ScaleTo::create(1.0f, 1.0f), eng::Call::create([self] {
                                                      ConcubineLuck* wnd = self.get();
                                                      if (!wnd) return;
                                                      wnd->scorePopup();
                                                      playSound("loadingScore.ogg");
                                                  })}));
}

void ConcubineLuck::clearSpeech() {
    _ladyBubble->setVisible(false);
    _lordBubble->setVisible(false);
    _ladyFace.hide();
    _lordFace.hide();
    _lordText->setString("");
    // Until the first line is spoken no height has been measured, so there is nothing to compare
    // with or to restore.
    if (_bubbleKnown && _ladyBubble->getContentSize().height != _bubbleHeight) {
        _ladyBubble->setContentSize({_ladyBubble->getContentSize().width, _bubbleHeight});
        _lordHead->setVisible(false);
        _lordBubble->setVisible(false);
    }
}

// Shows the points gathered since the last popup, changes the portrait if the new score reaches
// another face, and starts the timer that moves the bar.
void ConcubineLuck::scorePopup() {
    // The flight below is a relative move of 720 upwards, so the text has to be put back at its
    // start each time or it would climb further with every popup.
    _popup->setPosition(kPopupAt);
    _popup->setString(fmt::format("+{}", static_cast<int>(std::trunc(_popupScore))));
    const ConcubineInfo* lady = _user->getConcubineManagerHandle().getConcubineInfo(_uid);
    // Must be worked out before _popupScore is cleared on the next line. The extra mark needs both
    // a visit with no finished turn and a score equal to the lady's intimacy.
    _popupFirst->setVisible(_turnsDone == 0 && lady && std::fabs(_popupScore - lady->intimacy) < kEpsilon);
    _popupScore = 0;
    _popup->stopAllActions();
    _popup->setOpacity(255);
    _popup->setVisible(true);
    eng::WeakPtr<ConcubineLuck> self(this);
    _popup->runAction(eng::Sequence::create(
        {eng::Parallel::create({eng::MoveBy::create(2.2f, {0, 720}), eng::FadeTo::create(2.2f, 0)}),
         eng::Call::create([self] {
             ConcubineLuck* wnd = self.get();
             if (!wnd) return;
             wnd->_popup->setVisible(false);
             wnd->_popup->setOpacity(255);
         })}));

    // The bar runs backwards: its percent is the favour still missing, so the filled part is 100
    // minus it. With the bar at 40 and a target of 30 the filled part goes from 60 to 70, the face
    // from stage 2 to 3, and the picture changes.
    const int now = harem::faceStage(100 - _bar->getPercent());
    const int next = harem::faceStage(100 - _barTarget);
    const std::string picture = fmt::format("xw_{}{}.png", _strId, next);
    if (now != next && pictureExists(picture)) {
        _portrait->stopAllActions();
        // The texture is swapped between the two half-second fades, while the portrait is fully
        // transparent, so the change itself is not seen.
        _portrait->runAction(eng::Sequence::create(
            {eng::Ease::create(eng::EaseKind::In, eng::FadeTo::create(0.5f, 0), 2.0f),
             eng::Call::create([self, picture] {
                 if (ConcubineLuck* wnd = self.get()) wnd->_portrait->loadTexture(picture);
             }),
             eng::Ease::create(eng::EaseKind::Out, eng::FadeTo::create(0.5f, 255), 2.0f)}));
    }
    // A timer left from the previous answer is dropped first, so the bar is moved by one timer at
    // a time.
    unschedule(kBarTimer);
    schedule(
        [self](float) {
            if (ConcubineLuck* wnd = self.get()) wnd->barTick();
        },
        kBarInterval, kBarTimer);
}

// Moves the bar one step towards _barTarget and ends its own timer once it is there. The win is
// declared here, not in favourRule, so that the result waits until the player has seen the bar run
// out.
void ConcubineLuck::barTick() {
    const float shown = _bar->getPercent();
    if (std::fabs(shown - _barTarget) <= kEpsilon) {
        unschedule(kBarTimer);
        return;
    }
    float next = shown - kBarStep;
    // Without this the last step would overshoot: from 30.4 with a target of 30 it would reach
    // 29.8. Landing on the target itself lets the comparison above, and the one in update,
    // succeed.
    if (next <= _barTarget) next = _barTarget;
    _bar->setPercent(next);
    // The text counts up while the bar goes down, and fractions are cut off: a bar at 37.5 reads
    // 62/100.
    _barText->setString(fmt::format("{}/100", static_cast<int>(std::trunc(100 - next))));
    if (std::fabs(next) < kEpsilon) {
        // Setting the total to the target makes confirmChoice see the favour as full, whatever
        // surplus the last answer brought.
        _total = _target;
        _finished = true;
        disableAll();
        ConcubineDataInteract::getInstance()->sendDarlingsSucc(_personality);
        playResult(kWon, "animation_paPa", true);
    }
}

// Prepares the option panel for _turnType. The first call numbers the slots and loads the tick;
// later calls keep that numbering and only change the wording while the panel slides in.
void ConcubineLuck::fillOptions() {
    if (_firstPanel) {
        _firstPanel = false;
        const auto labels = HaremDataMgr::getInstance()->getQuestionByBehaviorType_big(_turnType);
        for (std::size_t i = 0; i < _options.size(); ++i) {
            Harem_QuestionsUI& q = _options[i];
            // Fewer labels than slots: the spare buttons are hidden.
            if (i >= labels.size()) {
                q.button->setVisible(false);
                continue;
            }
            // Options are numbered from 1, as the question and gear tables expect, while slots are
            // counted from 0.
            const int option = static_cast<int>(i) + 1;
            q.button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(option)));
            q.label->setString(labels[i]);
            q.option = option;
            q.button->setVisible(true);
        }
        // The tick is loaded once and hangs on the first option's button; _options[0].tick keeps a
        // plain pointer for showing and hiding it.
        if (!_options.empty() && !_options[0].tick) {
            if (eng::Ptr<eng::Node> tick = eng::EffectLoader::load(kTick)) {
                const eng::Widget* mark = _options[0].selection;
                tick->setPosition(
                    {mark->getPositionX() - mark->getContentSize().width / 2 + 30, mark->getPositionY()});
                if (eng::Timeline* t = eng::EffectLoader::timelineOf(tick.get()))
                    t->gotoFrameAndPlay(0, true);
                _options[0].tick = tick.get();
                _options[0].button->addChild(tick, 5);
            }
        }
        // The labels set above serve as a fallback: phraseTurn replaces each one for which a
        // phrasing exists.
        phraseTurn();
        return;
    }
    // The old turn slides out under its copy while the new one comes in from the right.
    eng::Ptr<eng::Widget> copy = _optionPanel->clone();
    eng::Node* parent = _optionPanel->getParent();
    if (copy && parent) parent->addChild(copy, _optionPanel->getLocalZOrder() + 1);
    const eng::Vec2 home = _optionPanel->getPosition();
    // Only the height is taken from home. The panel comes to rest at x 360, which is 1080 less the
    // 720 of the slide.
    _optionPanel->setPosition({1080, home.y});
    // Has to follow the clone, so that the copy leaves with the old wording.
    phraseTurn();
    auto slide = [] {
        return eng::Ease::create(
            eng::EaseKind::ElasticOut,
            eng::Ease::create(eng::EaseKind::ExponentialIn, eng::MoveBy::create(1.0f, {-720, 0})), 2.0f);
    };
    if (copy) copy->runAction(eng::Sequence::create({slide(), eng::RemoveSelf::create()}));
    eng::WeakPtr<ConcubineLuck> self(this);
    // choose locked the buttons; they are released only when the slide is over, so no choice can
    // be made on a moving panel.
    _optionPanel->runAction(eng::Sequence::create({slide(), eng::Call::create([self] {
                                                       if (ConcubineLuck* wnd = self.get())
                                                           wnd->setOptionsEnabled(true);
                                                   })}));
}

// Puts the title and a randomly picked phrasing of each option on the panel. An option without
// phrasings keeps the label it has.
void ConcubineLuck::phraseTurn() {
    _turnTitle->setString(
        harem::spacedTitle(HaremDataMgr::getInstance()->getBehaviorTypeNameByType(_turnType)));
    for (Harem_QuestionsUI& q : _options) {
        q.selection->setVisible(false);
        // A negative option marks a slot that holds no question; choose refuses it as well.
        if (q.option < 0) continue;
        const auto phrasings = HaremDataMgr::getInstance()->getQuestionByIndex(_turnType, q.option);
        if (!phrasings.empty())
            q.label->setString(phrasings[cscommon::RANDOM(0, static_cast<int>(phrasings.size()) - 1)]);
    }
    if (!_options.empty() && _options[0].tick) _options[0].tick->setVisible(true);
}

// Disabling also hides the tick, but enabling does not bring it back: that is left to phraseTurn
// or to the caller.
void ConcubineLuck::setOptionsEnabled(bool on) {
    for (Harem_QuestionsUI& q : _options)
        q.button->setEnabled(on);
    if (!on && !_options.empty() && _options[0].tick) _options[0].tick->setVisible(false);
}

void ConcubineLuck::disableAll() {
    setOptionsEnabled(false);
    _incenseCell.cell->setTouchEnabled(false);
}

void ConcubineLuck::refreshTurns() {
    if (_turnsDone <= harem::kTurns) _turns->setString(fmt::format("{}/{}", _turnsDone, harem::kTurns));
}

// Takes a slot counted from 0 and stores the option counted from 1. Nothing happens once all turns
// are used, or for a slot out of range or without a question.
void ConcubineLuck::choose(int slot) {
    if (_turnsDone > harem::kTurns - 1 || slot < 0 || slot >= static_cast<int>(_options.size())) return;
    Harem_QuestionsUI& q = _options[slot];
    if (q.option < 0) return;
    _chosen = q.option;
    // Locked before the choice is handled, because an incense request is answered later and a
    // second tap in between would start another one.
    setOptionsEnabled(false);
    confirmChoice();
    q.selection->setVisible(true);
}

// Decides what a choice leads to: a notice if the favour is already full, a request to the server
// if incense is armed, or the scoring at once.
void ConcubineLuck::confirmChoice() {
    if (std::fabs(_total / _target - 1) < kEpsilon) {
        MessageBoxKv::showDelay(uiText(kTextFull), this, MType::BattleMessageBox, BtnType::AutoClose);
        return;
    }
    if (_incenseArmed)
        requestIncense();
    else
        favourRule();
}

// Asks for the incense to be used and scores the turn only when that succeeds. Until then
// _turnsDone stays as it is, so a refusal costs no turn.
void ConcubineLuck::requestIncense() {
    const int gear =
        HaremDataMgr::getInstance()->getHaremBehaviorGear(_personality, _turnType * 100 + _chosen);
    // With a gear above the useful limit the request is still sent, but with a count of 0.
    const int count = gear <= harem::kIncenseUsefulGear ? _propCount : 0;
    ConcubineInfo record;
    // Turn type 3 with option 2 gives "(0302)01".
    record.behavior = fmt::format("({:02d}{:02d})01", _turnType, _chosen);
    record.uid = _uid;
    if (const ConcubineInfo* lady = _user->getConcubineManagerHandle().getConcubineInfo(_uid))
        record.intimacy = lady->intimacy;
    // The record is a local variable, so the pointer passed here is valid only until this method
    // returns.
    ConcubineDataInteract::getInstance()->sendUsePropInfo(kIncenseId, count, _uid, &record);
    auto disarm = [this] {
        _incenseCell.cell->setTouchEnabled(true);
        _incenseMark->setVisible(false);
        _incenseArmed = false;
    };
    WaitingFor::show({.owner = this,
                      .success = DataChange::GoodsUseSucceeded,
                      .onSuccess =
                          [this, disarm] {
                              fillIncense();
                              // Must run before disarm, because favourRule reads _incenseArmed to
                              // choose the rule of scoring.
                              favourRule();
                              disarm();
                          },
                      // Refused: the choice is given back as an ordinary one.
                      .onFailure =
                          [this, disarm] {
                              disarm();
                              setOptionsEnabled(true);
                              for (Harem_QuestionsUI& q : _options)
                                  q.selection->setVisible(false);
                              if (!_options.empty() && _options[0].tick) _options[0].tick->setVisible(true);
                          },
                      .onTimeout =
                          [this] {
                              setOptionsEnabled(true);
                              MessageBoxKv::show(Tip::NoAnswer);
                          }});
}

// Scores the chosen option: reactionLevel turns gears and marks into a level, the level gives the
// points, and the points move the total, the bar's target and the turn counter. Then the lady
// answers, and the next turn is scheduled unless the target is reached.
void ConcubineLuck::favourRule() {
    const ConcubineInfo* lady = _user->getConcubineManagerHandle().getConcubineInfo(_uid);
    if (!lady) return;
    auto* data = HaremDataMgr::getInstance();
    const harem::Reactions reactions{
        [data, this](int type, int option) {
            return data->getHaremBehaviorGear(_personality, type * 100 + option);
        },
        [lady](int type, int option) { return lady->getBehaviorMark(markKey(type, option)); }};
    // With incense the roll plays no part, so a fixed 1 is passed; otherwise a roll of 1 to 4 may
    // shift the level.
    _level = harem::reactionLevel(reactions, _turnType, _chosen, _incenseArmed,
                                  _incenseArmed ? 1 : cscommon::RANDOM(1, 4));
    const float points = data->getHaremBehaviorMark(_turnType, _level);
    _popupScore += points;
    _gain += points;
    // Setting _finished here already keeps nextTurn and the loss check in update from acting while
    // the bar is still on its way to zero.
    if (harem::reachesTarget(_gain + _storedIntimacy, _target)) {
        _finished = true;
        disableAll();
    } else if (_turnsDone > harem::kTurns - 2) {
        // _turnsDone has not been raised yet, so kTurns - 1 means that this is the last turn and
        // no further choice may follow.
        disableAll();
    }
    _total = _gain + _storedIntimacy;
    // Stored intimacy 60 and a gain of 15 make 75; against a target of 120 the bar has to fall to
    // 37.5.
    _barTarget = harem::barTarget(_total, _target);
    ++_turnsDone;
    refreshTurns();

    clearSpeech();
    // The number goes into the file and clip names as well, and the clip name has room for a
    // single digit after its 0, hence the limit of 9.
    const int answer = std::min(_level, 9);
    say(data->getAnswer_behavior(_turnType, answer));
    playSound(fmt::format("gear{}.ogg", answer));
    _ladyFace.show(fmt::format("animation_manYi0{}", answer));
    if (_finished) return;
    eng::WeakPtr<ConcubineLuck> self(this);
    // Two seconds leave time for the bubble to open, which takes one, and for the popup to start
    // before the panel changes.
    scheduleOnce(
        [self](float) {
            if (ConcubineLuck* wnd = self.get()) wnd->nextTurn();
        },
        2.0f, "nextTurn");
}

// Does nothing after a win or after the last turn; in the latter case update brings the visit to
// its end.
void ConcubineLuck::nextTurn() {
    if (_finished || _turnsDone > harem::kTurns - 1) return;
    ++_turnType;
    fillOptions();
}

// Watches for the two endings that no answer triggers directly: a visit broken off early and a
// visit that used all its turns without reaching the target.
void ConcubineLuck::update(float) {
    if (_earlyEnd) {
        // Cleared at once, so that the notice is shown a single time and not on every frame.
        _earlyEnd = false;
        disableAll();
        eng::WeakPtr<ConcubineLuck> self(this);
        MessageBoxKv::showDelay(harem::fillText(uiText(kTextWine), {_name}), this, MType::BattleMessageBox,
                                BtnType::AutoClose, [self] {
                                    ConcubineLuck* wnd = self.get();
                                    if (!wnd) return;
                                    wnd->_confirmExit = false;
                                    wnd->exit();
                                });
    }
    // The bar must have reached its target too, so the loss is not announced while the last points
    // are still being shown.
    if (_turnsDone == harem::kTurns && !_finished && std::fabs(_bar->getPercent() - _barTarget) < kEpsilon) {
        // The condition would hold on the next frame as well, so the updates stop before the
        // result starts.
        unscheduleUpdate();
        playResult(kLost, "animation_chongXinShiBai", false);
    }
}

// Plays the closing effect and a rising line of text, then goes on to the rewards after a win or
// leaves the window after a loss.
void ConcubineLuck::playResult(const std::string& file, const std::string& clip, bool success) {
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    eng::Timeline* timeline = node ? eng::EffectLoader::timelineOf(node.get()) : nullptr;
    const eng::Size size = getContentSize();
    std::string line = _resultTemplate->getString();
    // The first x in the template stands for the stored intimacy, with its fraction cut off. The
    // text goes into a clone, so the template keeps its x.
    if (const auto x = line.find('x'); x != std::string::npos)
        line.replace(x, 1, fmt::format("{}", static_cast<int>(std::trunc(_storedIntimacy))));
    eng::Ptr<eng::Widget> copy = _resultTemplate->clone();
    auto* lineText = dynamic_cast<eng::Text*>(copy.get());
    if (lineText) {
        lineText->setString(line);
        lineText->setVisible(false);
        addChild(copy, 102);
    }
    eng::WeakPtr<ConcubineLuck> self(this);
    auto finish = [self, success] {
        ConcubineLuck* wnd = self.get();
        if (!wnd) return;
        if (success) {
            behaviour(kBehaviorWon);
            wnd->showRewards();
        } else {
            wnd->_confirmExit = false;
            behaviour(kBehaviorLost);
            wnd->exit();
        }
    };
    eng::Node* shown = node.get();
    if (node) {
        node->setPosition({size.width / 2, size.height / 2});
        node->setVisible(false);
        addChild(node, 101);
    }
    auto start = [self, shown, timeline, lineText, clip, finish, success] {
        // The node, its timeline and the text are held as plain pointers belonging to children of
        // the window, so they may be touched only while the window exists.
        if (!self.get()) return;
        if (lineText) {
            lineText->setVisible(true);
            lineText->runAction(eng::MoveBy::create(3.0f, {0, 720}));
        }
        // If the effect or its clip cannot be had, the visit still ends properly, only without the
        // animation.
        if (!shown || !timeline || !timeline->hasAnimation(clip)) {
            finish();
            return;
        }
        shown->setVisible(true);
        eng::WeakPtr<eng::Node> weakNode(shown);
        timeline->setAnimationEndCallback(clip, [weakNode, finish, success] {
            if (success) {
                if (eng::Node* n = weakNode.get()) n->removeFromParent();
            }
            finish();
        });
        timeline->play(clip, false);
    };
    if (success)
        runAction(eng::Sequence::create({eng::Delay::create(0.8f), eng::Call::create(start)}));
    else
        start();
}

// Shows the gifts of a won visit and leaves when that window is closed. If the gifts have not
// arrived yet, it waits for them and calls itself again.
void ConcubineLuck::showRewards() {
    disableAll();
    auto& gifts = _haremGiftInfo();
    if (gifts.empty()) {
        // Refused or unanswered, the visit can still be left, without the question.
        WaitingFor::show({.owner = this,
                          .success = DataChange::HaremGiftsReceived,
                          .onSuccess =
                              [this] {
                                  // The check keeps an empty answer from starting the wait over
                                  // and over.
                                  if (!_haremGiftInfo().empty()) showRewards();
                              },
                          .onFailure = [this] { _confirmExit = false; },
                          .onTimeout =
                              [this] {
                                  _confirmExit = false;
                                  MessageBoxKv::show(Tip::NoAnswer);
                              }});
        return;
    }
    std::string title;
    std::map<std::string, int> goods;
    const auto* heroes = cscommon::cHeroCfg::getInstance();
    for (const HaremGiftInfo& gift : gifts) {
        if (gift.goodsId == ConcubineDataInteract::kProsperityId) {
            const std::string line =
                harem::fillText(uiText(gift.isUpper ? kTextProsperityTop : kTextProsperity),
                                {uiText(kTextPersonality + _personality), std::to_string(gift.number)});
            // Prosperity lines are put in front of the title and soul lines, below, at its end, so
            // prosperity stands on top in whatever order the gifts come.
            title = title.empty() ? line : line + "\n" + title;
        } else if (gift.isHero) {
            // The length check makes sure that a name is left once the three characters of the
            // prefix are cut off: "hs_abc" looks up "abc".
            if (gift.goodsId.find("hs_") != std::string::npos && gift.goodsId.size() > 3) {
                const std::string line =
                    harem::fillText(uiText(kTextSouls), {heroes->heroBase.getHeroName(gift.goodsId.substr(3)),
                                                         std::to_string(gift.number)});
                title = title.empty() ? line : title + "\n" + line;
            }
            // try_emplace keeps the first number if an id comes twice; the numbers are not added
            // up.
            goods.try_emplace(gift.goodsId, gift.number);
        } else {
            goods.try_emplace(gift.goodsId, gift.number);
        }
    }
    // gifts refers to the shared list, so clearing it keeps these rewards from being shown again.
    gifts.clear();
    eng::WeakPtr<ConcubineLuck> self(this);
    GoodsShowWnd* shown = GoodsShowWnd::showGoods(title, goods, [self] {
        ConcubineLuck* wnd = self.get();
        if (!wnd) return;
        wnd->_confirmExit = false;
        wnd->exit();
    });
    // The court's rewards stand on a rose-coloured veil.
    if (shown)
        if (auto* veil =
                dynamic_cast<eng::Panel*>(shown->getRoot() ? shown->getRoot()->findDescendant("0") : nullptr))
            veil->setBackGroundColor({255, 150, 166}, 102);
}
