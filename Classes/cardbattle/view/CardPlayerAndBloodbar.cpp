/*
 * Draws one hero's card in the battle and keeps it in step with the hero's record, which is looked
 * up by uid rather than stored. init builds the face and registers with the bus for blood changes,
 * death, revival and auto fight changes. The handlers then redraw the bar, raise notes, fade the
 * card and update the duel button. What shakes and fades hangs under _body, while the target ring,
 * state icons, notes and duel button are children of the card itself. Death and revival each
 * finish with notices to the bus, sent after their fade.
 */
#include "cardbattle/view/CardPlayerAndBloodbar.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Listeners.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "ui/UICommonInterface.h"
#include "ui/common/Vocabulary.h"

#include <fmt/format.h>

#include <algorithm>

using namespace cardlook;

namespace {
// The card's face, bottom to top: the blood bar across the card's lower edge, the name on a dark strip, and
// the hero's head filling the card on the ground of its grade, with the stars down its upper left corner.
constexpr float kEdge = 4;
constexpr float kBarWidth = kCardWidth - 2 * kEdge - 8;
constexpr float kBarHeight = 24;
// With a height of 24 this is -10, so the bar runs from -10 to 14 and the name's place starts at
// 16.
constexpr float kBarY = 2 - kBarHeight / 2; // half below the card, as a plate under a portrait
constexpr float kBloodSize = 20;
constexpr float kNameSize = 20;
constexpr float kNameY = kBarY + kBarHeight + 2; // the strip's bottom
constexpr float kNamePadding = 3;
constexpr float kStarSize = 18;
constexpr float kStarStep = 16; // down the corner, a little overlapped
constexpr eng::Insets kGroundInsets{30, 30, 30, 30};
// The figure picture is a whole body; the card shows its head, from the hat to the beard, in picture pixels,
// large enough that the face fills the card's width as a portrait does.
constexpr float kFigureLeft = 8;
constexpr float kFigureTop = 20;
constexpr float kFigureRows = 120;
constexpr float kFigureHeight = 110; // on the card, at most: the cropped figure then just fills its width
constexpr float kEyeRow = 100;       // where the figures' eyes are
constexpr float kEyeClearance = 18;  // the eyes stand at least this far above the name strip
constexpr float kPortrait = 96;      // a head picture, when the hero has no figure
constexpr float kStripOpacity = 0.62f;
constexpr float kFloatRise = 70;
constexpr int kNotesRising = 3; // at once over one card
constexpr float kFloatSeconds = 0.9f;
// Sizes of the rising notes: healing and damage, a critical hit larger, the quiet ones smaller.
constexpr float kAmountNoteSize = 34;
constexpr float kCriticalNoteSize = 40;
constexpr float kPlainNoteSize = 30;
constexpr float kBlockedNoteSize = 28;
constexpr float kRevivedNoteSize = 32;
constexpr int kNoteTag = 7301;
constexpr float kNoteWait = 0.2f; // a note's wait for room above the card
constexpr float kReviveSeconds = 0.6f;
// A fallen hero's card fades to this, and the battle judges its end once the fade is over.
constexpr std::uint8_t kFallenOpacity = 90;
constexpr std::uint8_t kOpaque = 255;
constexpr float kFallSeconds = 0.4f;
// A hit shakes the card sideways: out, across and back.
constexpr float kShake = 6;
constexpr float kShakeSeconds = 0.05f;
constexpr float kStackSize = 20;
constexpr int kIconZ = 40;
constexpr int kNoteZ = 50; // rising notes: over the buff icons, under the attribute clips
constexpr int kAttributeZ = 60;
constexpr int kExpressionZ = 1;           // over the figure it belongs to
constexpr float kAttributeSeconds = 1.2f; // how long an attribute clip that cannot play holds its place
constexpr float kBadgeSize = 34;
constexpr float kDuelButtonSize = 58;
constexpr int kDuelButtonZ = 45; // over the card, under the rising notes
constexpr const char* kDuelPicture = "ui/seal_duel.png";
constexpr const char* kDuelGlowFile = "tx_jiaoZhenDeGuXiaoAnNiu.csb";
constexpr const char* kDuelReadyClip = "animation_jiaoZhenG";
constexpr const char* kDuelChosenClip = "animation_jiaoZhenH";
constexpr int kToTheEnd = 100; // percent of the time bar
// The duel bonus: its picture 70 points below the card rises 220 points and fades.
constexpr float kBonusBelow = 70;
constexpr float kBonusRise = 220;
constexpr int kBonusZ = 10009;
constexpr float kBonusTextSize = 20;
constexpr eng::Vec2 kBonusTextAt{44, 23};
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}

// Two letters that stand for a hero without a portrait picture.
std::string initials(const std::string& name) {
    // The first character is taken whatever it is and raised to upper case, then the capitals A to
    // Z that follow: "red Fox" gives "RF", "Archer" gives just "A", and an empty name gives an
    // empty string.
    std::string out;
    for (char c : name)
        if (out.empty() || (c >= 'A' && c <= 'Z'))
            out += out.empty() ? static_cast<char>(std::toupper(c)) : c;
    return out.substr(0, 2);
}
} // namespace

CardPlayerAndBloodbar::CardPlayerAndBloodbar(int uid, int team, int position)
    : _uid(uid), _team(team), _position(position) {}

// The handlers on the bus capture this card, so they have to go before it does. existing may give
// null, when there is no bus left to unregister from.
CardPlayerAndBloodbar::~CardPlayerAndBloodbar() {
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(this);
}

// Null when there is no manager, so callers check the result. The card keeps the uid and asks
// again in its later handlers, instead of holding a pointer that the battle might have dropped
// meanwhile.
_CARD_BATTLE_HERO_INFO* CardPlayerAndBloodbar::hero() const {
    auto* manager = Card_BattleUserManager::existing();
    return manager ? manager->getHeroInfo(_uid) : nullptr;
}

bool CardPlayerAndBloodbar::hasPicture(const std::string& file) {
    return eng::FileUtils::getInstance()->isFileExist(file);
}

// The children of _body stack in the order they are added here: frame, ground, portrait, strip,
// name, stars, blood bar, blood number. _body must exist already, and init has to call this before
// redrawBlood, which draws into the bar made at the end.
void CardPlayerAndBloodbar::buildFace(const _CARD_BATTLE_HERO_INFO& h) {
    const eng::Color4 edge = gradeColor(h.grade);
    auto frame = eng::DrawNode::create();
    panel(*frame, {kCardWidth, kCardHeight}, _team == cardbattle::kTeamSelf ? kJade : kLacquer, edge, kEdge);
    _body->addChild(frame);
    // A grade outside 1 to 6 takes the nearest ground: 0 gives heroBg1.png and 9 gives
    // heroBg6.png.
    const std::string ground = "heroBg" + std::to_string(std::clamp(h.grade, 1, 6)) + ".png";
    if (hasPicture(ground))
        if (auto slice = eng::NineSlice::create(ground, kGroundInsets)) {
            slice->setAnchorPoint({0, 0});
            slice->setPreferredSize({kCardWidth - 2 * kEdge, kCardHeight - 2 * kEdge});
            slice->setPosition(kEdge, kEdge);
            _body->addChild(slice);
        }

    // The name first: its strip's height decides where the figure stands.
    const std::string name = h.heroName.empty() ? h.heroId : h.heroName;
    // The label is made now for its height but added after the strip, so that the name lies on top
    // of it. A label 24 high gives a strip top of 16 + 24 + 6 = 46; without a label, one line of
    // kNameSize is assumed.
    auto text = label(name, kNameSize, kPaper, kCardWidth - 2 * kEdge - 8);
    const float nameHeight = text ? text->getContentSize().height : kNameSize;
    const float stripTop = kNameY + nameHeight + 2 * kNamePadding;

    const std::string figure = h.heroId + "1.png";
    const std::string head = "tx_" + h.heroId + ".png";
    // The choices go from the whole figure to the head picture to the drawn initials. A picture
    // that exists but gives no sprite also falls through to the next choice, and portrait is still
    // null when the initials are reached.
    eng::Ptr<eng::Sprite> portrait = hasPicture(figure) ? eng::Sprite::create(figure) : nullptr;
    if (portrait) {
        const eng::Size full = portrait->getContentSize();
        const float scale = kFigureHeight / kFigureRows;
        // A name on two lines makes a taller strip: the figure then rises, losing the top of its hat, rather
        // than hide its eyes.
        const float eyes = kCardHeight - kEdge - (kEyeRow - kFigureTop) * scale;
        // Converts the missing height from card points into picture rows. If the eyes are 11
        // points too low, the lift is 11 / (110 / 120) = 12 rows: the crop then starts at row 32
        // instead of 20 and keeps 108 rows, so it still ends at row 140.
        const float lift = std::max(0.f, stripTop + kEyeClearance - eyes) / scale;
        const float top = kFigureTop + lift;
        // A picture shorter than the crop gives what rows it has below top, and at least one, so
        // the rectangle never gets a zero or negative height.
        const float rows = std::max(1.f, std::min(kFigureRows - lift, full.height - top));
        portrait->setTextureRect({kFigureLeft, top, full.width - 2 * kFigureLeft, rows});
        portrait->setScale(scale);
        portrait->setAnchorPoint({0.5f, 1});
        portrait->setPosition(kCardWidth / 2, kCardHeight - kEdge);
        _body->addChild(portrait);
        buildExpression(h, *portrait);
    } else if (hasPicture(head) && (portrait = eng::Sprite::create(head))) {
        const eng::Size size = portrait->getContentSize();
        // The smaller ratio makes the whole head fit a square of 96 without distortion: a picture
        // of 192 by 128 is scaled by 0.5 to 96 by 64.
        portrait->setScale(std::min(kPortrait / size.width, kPortrait / size.height));
        portrait->setPosition(kCardWidth / 2, (stripTop + kCardHeight - kEdge) / 2);
        _body->addChild(portrait);
    } else {
        // The hero's initials on paper, for a hero the content draws no picture of.
        const eng::Vec2 centre{kCardWidth / 2, (stripTop + kCardHeight - kEdge) / 2};
        auto mask = eng::DrawNode::create();
        mask->drawSolidCircle(centre, kPortrait / 2, 32, eng::Color4f(kPaper));
        mask->drawCircle(centre, kPortrait / 2, 32, eng::Color4f(edge));
        // The paper disc stands in as the portrait, so _portrait is set for a hero without a
        // picture too.
        _portrait = mask.get();
        _body->addChild(mask);
        if (auto letters = label(initials(name), 34, kRed)) {
            letters->setPosition(centre);
            _body->addChild(letters);
        }
    }

    if (portrait) _portrait = portrait.get();

    auto strip = eng::DrawNode::create();
    // The strip begins at the frame's inner edge, lower than the name itself, so the upper part of
    // the blood bar, added later, lies over it.
    strip->drawSolidRect({kEdge, kEdge}, {kCardWidth - kEdge, stripTop},
                         eng::Color4f(kInk.r / 255.f, kInk.g / 255.f, kInk.b / 255.f, kStripOpacity));
    _body->addChild(strip);
    if (text) {
        text->setPosition(kCardWidth / 2, kNameY + kNamePadding + nameHeight / 2);
        _body->addChild(text);
    }
    const int stars = std::clamp(h.star, 0, kMaxStars);
    for (int i = 0; i < stars; ++i)
        if (auto star = eng::Sprite::create(kStarPicture)) {
            const eng::Size size = star->getContentSize();
            if (size.width > 0) star->setScale(kStarSize / size.width);
            // The first star's centre is 4 + 9 + 2 = 15 points from the left and from the top; the
            // next ones follow 31 and 47 points below the top.
            star->setPosition(kEdge + kStarSize / 2 + 2,
                              kCardHeight - kEdge - kStarSize / 2 - 2 - static_cast<float>(i) * kStarStep);
            _body->addChild(star);
        }

    auto bar = eng::DrawNode::create();
    bar->setPosition((kCardWidth - kBarWidth) / 2, kBarY);
    _bar = bar.get();
    _body->addChild(bar);
    if (auto blood = label("", kBloodSize, kPaper)) {
        blood->setPosition(kCardWidth / 2, kBarY + kBarHeight / 2);
        _bloodText = blood.get();
        _body->addChild(blood);
    }
}

// The hero's record has to exist before its card: without it init fails before anything is built
// or registered.
bool CardPlayerAndBloodbar::init() {
    if (!Node::init()) return false;
    auto* h = hero();
    if (!h) return false;
    _heroId = h->heroId;
    setContentSize({kCardWidth, kCardHeight});
    setAnchorPoint({0.5f, 0.5f});
    // Each card is found by the uid of its hero ("card1001", "card4002").
    setName("card" + std::to_string(_uid));
    auto body = eng::Node::create();
    _body = body.get();
    addChild(body);

    // Added to the body before the face, so the glow lies behind it and shows as a rim of 8 points
    // when setActing turns it on.
    auto glow = eng::DrawNode::create();
    // The glow and the target ring go round the card and the bar below its edge.
    glow->drawSolidRect({-8, kBarY - 8}, {kCardWidth + 8, kCardHeight + 8},
                        eng::Color4f(kGold.r / 255.f, kGold.g / 255.f, kGold.b / 255.f, 0.55f));
    glow->setVisible(false);
    _glow = glow.get();
    _body->addChild(glow);

    buildFace(*h);
    // The ring hangs on the card and not on the body, so neither the shake of a hit nor the fade
    // of a fallen hero touches it.
    auto ring = eng::DrawNode::create();
    ring->setLineWidth(5);
    ring->drawRect({-4, kBarY - 4}, {kCardWidth + 4, kCardHeight + 4}, eng::Color4f(kCritical));
    ring->setVisible(false);
    _ring = ring.get();
    addChild(ring);
    redrawBlood();
    // A card made for a hero who is dead already starts faded, without the fall and the notices
    // that heroDieEnd would send.
    if (h->dead) _body->setOpacity(kFallenOpacity);

    auto touch = eng::TouchListener::create();
    // The touch area is the card's own box. The part of the blood bar that hangs below y 0 does
    // not count.
    touch->onBegan = [this](eng::Touch& t) {
        const eng::Vec2 local = convertToNodeSpace(t.getLocation());
        return local.x >= 0 && local.y >= 0 && local.x <= kCardWidth && local.y <= kCardHeight;
    };
    touch->onEnded = [this](eng::Touch&) {
        // The bus gets the address of this local, which is good only until the call returns; a
        // receiver that needs the uid for longer has to copy it.
        int uid = _uid;
        bus()->notificationEvent(CardBattleEventType::TouchHero, &uid);
    };
    addTouchListener(touch);

    bus()->registe(CardBattleNotificationType::Blood, this, _uid, [this](void* payload) {
        if (payload) updateBlood(*static_cast<CardBloodChange*>(payload));
    });
    // Death and revival are registered without a uid, unlike blood, so the card compares the uid
    // in the second argument with its own and ignores the other heroes' events.
    bus()->registeEvent(CardBattleEventType::DieEnd, this, [this](void*, void* uid, void*) {
        if (uid && *static_cast<int*>(uid) == _uid) heroDieEnd();
    });
    bus()->registeEvent(CardBattleEventType::ReliveBegin, this, [this](void*, void* uid, void*) {
        if (uid && *static_cast<int*>(uid) == _uid) heroRelive();
    });
    setUnitsTypeImg(static_cast<HeroUnitsType>(h->unitsType));
    // The button has to be made before updateSkillOrJiaoZhen, which does nothing without one. The
    // direct call after registering brings the button into line with an auto fight that is already
    // on, rather than waiting for the next notice.
    initSkillOrJiaoZhen();
    bus()->registe(CardBattleNotificationType::AutoHeroInfo, this, [this] { updateSkillOrJiaoZhen(); });
    updateSkillOrJiaoZhen();
    return true;
}

void CardPlayerAndBloodbar::setUnitsTypeImg(HeroUnitsType type) {
    // init casts a plain number to this type, so a value outside the range can arrive here; such a
    // hero simply gets no badge.
    if (type < kUnitsInfantry || type > kUnitsDemon) return;
    auto badge = eng::Sprite::create(vocab::heroUnitTypePicture(type));
    if (!badge) return;
    const eng::Size size = badge->getContentSize();
    if (size.width > 0) badge->setScale(kBadgeSize / size.width);
    badge->setPosition(kCardWidth - kEdge - kBadgeSize / 2 - 2, kCardHeight - kEdge - kBadgeSize / 2 - 2);
    _body->addChild(badge, kIconZ - 1);
}

void CardPlayerAndBloodbar::initSkillOrJiaoZhen() {
    // Just the player's own heroes get the button. On another card, or for a uid without a team,
    // _duelButton is not set and updateSkillOrJiaoZhen returns at once.
    int team = 0;
    if (!CardElementsUidMaker::getInstance()->getTeam(_uid, team) || team != cardbattle::kTeamSelf) return;
    // A drum on the card's right edge, half over it, its glow behind it: clear of the cards above and below.
    auto button = eng::Node::create();
    button->setContentSize({kDuelButtonSize, kDuelButtonSize});
    button->setAnchorPoint({0.5f, 0.5f});
    // The centre lies 58 * 0.2 = 11.6 points inside the card's right edge, so the button reaches
    // 17.4 points beyond it.
    button->setPosition(kCardWidth - kDuelButtonSize * 0.2f, kCardHeight / 2);
    button->setName("Image_12");
    _duelGlow = eng::EffectLoader::load(kDuelGlowFile);
    if (_duelGlow) _duelGlow->setPosition(kDuelButtonSize / 2, kDuelButtonSize / 2);
    if (auto drum = eng::Sprite::create(kDuelPicture)) {
        const eng::Size size = drum->getContentSize();
        if (size.width > 0) drum->setScale(kDuelButtonSize / size.width);
        drum->setPosition(kDuelButtonSize / 2, kDuelButtonSize / 2);
        button->addChild(drum, 1);
    }
    auto chosen = eng::DrawNode::create();
    chosen->setLineWidth(4);
    chosen->drawCircle({kDuelButtonSize / 2, kDuelButtonSize / 2}, kDuelButtonSize / 2 + 3, 32,
                       eng::Color4f(kGold));
    chosen->setName("Image_12_2");
    chosen->setVisible(false);
    _duelChosen = chosen.get();
    button->addChild(chosen, 2);
    button->setVisible(false);
    auto touch = eng::TouchListener::create();
    // A tap on the button must not go on to the card's own listener, which would report it as a
    // touch on the hero.
    touch->setSwallowTouches(true);
    eng::Node* node = button.get();
    // While the button is hidden, or shows a duel already chosen, the touch is refused here and
    // stays free for the card beneath. The click sound is played when the press is accepted, not
    // when the finger lifts.
    touch->onBegan = [this, node](eng::Touch& t) {
        if (!_duelTouchable || !node->isVisible()) return false;
        const eng::Vec2 local = node->convertToNodeSpace(t.getLocation());
        if (local.x < 0 || local.y < 0 || local.x > kDuelButtonSize || local.y > kDuelButtonSize)
            return false;
        UICommonInterface::playEffectOfClickTollgateOrLabel();
        return true;
    };
    // Asked again at the end of the touch, because a notice may have hidden the button while the
    // finger was down.
    touch->onEnded = [this, node](eng::Touch&) {
        if (node->isVisible()) queueDuel();
    };
    button->addTouchListener(touch);
    _duelButton = button.get();
    addChild(button, kDuelButtonZ);
}

bool CardPlayerAndBloodbar::isDuelChosen() const {
    return _duelChosen && _duelChosen->isVisible();
}

// Leaves the button in one of three states: hidden, chosen or ready to tap. Outside auto fight it
// is hidden. In auto fight a dead hero or a queued skill hides it even if a duel is queued, a
// queued duel shows the chosen look, and enough tokens show the ready look.
void CardPlayerAndBloodbar::updateSkillOrJiaoZhen() {
    if (!_duelButton) return;
    auto playGlow = [this](const char* clip) {
        if (!_duelGlow) return;
        if (!_duelGlow->getParent()) _duelButton->addChild(_duelGlow, 0);
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_duelGlow.get())) t->play(clip, true);
    };
    // Touch is off by default and comes back in the ready case alone, so a chosen duel is visible
    // but cannot be tapped and paid for twice.
    _duelTouchable = false;
    if (!Card_HeroControlMgr::getInstance()->isAutoFight()) {
        // The card holds its own reference to the glow, so the effect outlives being taken off
        // here and playGlow can add it again.
        if (_duelGlow && _duelGlow->getParent()) _duelGlow->removeFromParent(false);
        _duelButton->setVisible(false);
        return;
    }
    const _CARD_BATTLE_HERO_INFO* h = hero();
    auto* manager = Card_BattleUserManager::existing();
    const _CARD_BATTLE_PLAY_INFO* team = manager ? manager->selfTeam() : nullptr;
    if (!h || h->dead || h->skillQueued) {
        _duelButton->setVisible(false);
    } else if (h->duelQueued) {
        _duelChosen->setVisible(true);
        _duelButton->setVisible(true);
        playGlow(kDuelChosenClip);
    } else if (team && static_cast<int>(team->generalTokens) > cardbattle::kDuelTokenCost - 1) {
        // Tokens are cut to a whole number and must reach the full cost: were the cost 3, a count
        // of 3 would pass the test 3 > 2 and a count of 2 would not.
        _duelChosen->setVisible(false);
        _duelButton->setVisible(true);
        _duelTouchable = true;
        playGlow(kDuelReadyClip);
    } else {
        _duelButton->setVisible(false);
    }
}

void CardPlayerAndBloodbar::queueDuel() {
    _CARD_BATTLE_HERO_INFO* h = hero();
    if (!h || !_duelTouchable) return;
    // The flag is set before the bus is told, so that whatever runs in answer to the token notice
    // finds the duel queued. The cost travels as a negative change. The update at the end turns
    // touch off, which makes another call return at the check above.
    h->duelQueued = true;
    int cost = -cardbattle::kDuelTokenCost;
    bus()->notification(CardBattleNotificationType::GeneralToken, 0, &cost);
    // The hero's round comes next: its icon goes to the end of the time bar.
    int uid = _uid;
    int percent = kToTheEnd;
    bus()->notificationEvent(CardBattleEventType::ResetTimeBar, &uid, nullptr, &percent);
    updateSkillOrJiaoZhen();
}

void CardPlayerAndBloodbar::playGetDanTiaoBuffShow(const std::string& skillId, int percent) {
    static const std::pair<const char*, const char*> kPictures[] = {{"cjn_dt_gong", "dtGong.png"},
                                                                    {"cjn_dt_fang", "dtFang.png"},
                                                                    {"cjn_dt_bao", "dtBao.png"},
                                                                    {"cjn_dt_xue", "dtXue.png"}};
    const char* picture = nullptr;
    for (const auto& [id, file] : kPictures)
        if (skillId == id) picture = file;
    // The picture is added to the card's parent at the card's home place, so it does not follow
    // the card if that moves away. An unknown skill, a card without a parent or a missing picture
    // shows nothing.
    eng::Node* field = getParent();
    if (!picture || !field || !hasPicture(picture)) return;
    auto image = eng::Sprite::create(picture);
    if (!image) return;
    if (auto text = label(fmt::format("{}%", percent), kBonusTextSize, kPaper)) {
        text->setAnchorPoint({0, 0.5f});
        text->setPosition(kBonusTextAt);
        image->addChild(text);
    }
    image->setPosition(_home.x, _home.y - kBonusBelow);
    field->addChild(image, kBonusZ);
    // Rise and fade run side by side. The removal comes after the rise, so its 1.8 seconds decide
    // how long the picture lives, whatever the length of the fade.
    image->runAction(eng::Parallel::create(
        {eng::Sequence::create({eng::Delay::create(1.35f), eng::FadeTo::create(0.5f, 0)}),
         eng::Sequence::create(
             {eng::Ease::create(eng::EaseKind::Out, eng::MoveBy::create(1.8f, {0, kBonusRise}), 2),
              eng::RemoveSelf::create()})}));
}

void CardPlayerAndBloodbar::buildExpression(const _CARD_BATTLE_HERO_INFO& h, eng::Node& figure) {
    // The pair of hero and shape picks the expression, and an empty file name means there is none.
    // It is made a child of the figure, so it takes on the figure's scale and place, and starts
    // hidden until setExpressionVisible shows it.
    const cscommon::HeroExpressInfo express =
        cscommon::cHeroCfg::getInstance()->expressions.getHeroExpressId(h.heroId, h.shape);
    if (express.filename.empty()) return;
    _expression = eng::EffectLoader::load(express.filename + ".csb");
    if (!_expression) return;
    if (eng::Timeline* t = eng::EffectLoader::timelineOf(_expression.get())) t->play(express.framename, true);
    const eng::Size size = figure.getContentSize();
    _expression->setPosition(size.width / 2, size.height / 2);
    _expression->setVisible(false);
    figure.addChild(_expression, kExpressionZ);
}

void CardPlayerAndBloodbar::setExpressionVisible(bool visible) {
    if (visible && _expression) _expression->setVisible(true);
}

void CardPlayerAndBloodbar::setHomePosition(eng::Vec2 home) {
    _home = home;
    setPosition(home);
}

void CardPlayerAndBloodbar::setSelectAimVisible(bool visible) {
    _ring->setVisible(visible);
}
bool CardPlayerAndBloodbar::getIsAimVisible() const {
    return _ring->isVisible();
}

void CardPlayerAndBloodbar::setActing(bool acting) {
    _glow->setVisible(acting);
}

void CardPlayerAndBloodbar::redrawBlood() {
    auto* h = hero();
    if (!h) return;
    // A maximum of zero counts as an empty bar, and the share is held between 0 and 1 so the fill
    // cannot run out of its frame. The colour limits belong to the lower step: 60 of 120 is the
    // middle colour and 30 of 120 the low one.
    const float share = h->maxHp() > 0 ? std::clamp(h->hp() / h->maxHp(), 0.0f, 1.0f) : 0.0f;
    _bar->clear();
    _bar->drawSolidRect({0, 0}, {kBarWidth, kBarHeight}, eng::Color4f(kGold));
    _bar->drawSolidRect({1, 1}, {kBarWidth - 1, kBarHeight - 1}, eng::Color4f(kInk));
    const eng::Color4 fill = share > 0.5f ? kBloodHigh : share > 0.25f ? kBloodMiddle : kBloodLow;
    if (share > 0)
        _bar->drawSolidRect({2, 2}, {2 + (kBarWidth - 4) * share, kBarHeight - 2}, eng::Color4f(fill));
    // The number is the hero's blood cut to a whole number, not the clamped share, so a remainder
    // below 1 reads 0 while a sliver of the bar can still be drawn.
    _bloodText->setString(std::to_string(static_cast<int>(h->hp())));
}

void CardPlayerAndBloodbar::showFloatingText(const std::string& text, eng::Color4 color, float size) {
    // A note starts clear of the card's top edge and of the row of state icons on it (which the blow may
    // bring while the note rises), so that the portrait, the states and the name stay readable, and above
    // the notes still rising, so that none covers another; when three are on their way it waits its turn.
    int rising = 0;
    for (const auto& child : getChildren())
        rising += child->getTag() == kNoteTag;
    if (rising >= kNotesRising) {
        // The waiting note is an action on the card, not a child, so the count above leaves it
        // out. After the wait the whole method runs again and may wait once more. The text is
        // captured by value, as the caller's string may be gone by then.
        runAction(eng::Sequence::create(
                      {eng::Delay::create(kNoteWait), eng::Call::create([this, text, color, size] {
                           showFloatingText(text, color, size);
                       })}))
            ->setTag(kNoteTag);
        return;
    }
    auto note = label(text, size, color);
    if (!note) return;
    const float half = note->getContentSize().height / 2;
    // The position is a centre, so both half heights are added: over a note 40 high at 200,
    // another note 40 high starts at 240 or above. All notes rise at the same speed, so the
    // distance holds on the way up.
    float at = kCardHeight + kIconSize / 2 + half;
    for (const auto& child : getChildren())
        if (child->getTag() == kNoteTag)
            at = std::max(at, child->eng::Node::getPosition().y + child->getContentSize().height / 2 + half);
    note->setTag(kNoteTag);
    note->setPosition(kCardWidth / 2, at);
    addChild(note, kNoteZ);
    // The note rises 70 points in 0.9 seconds, stays solid for the first 0.54 and fades over the
    // last 0.36, then removes itself.
    note->runAction(eng::Sequence::create(
        {eng::Parallel::create({eng::MoveBy::create(kFloatSeconds, {0, kFloatRise}),
                                eng::Sequence::create({eng::Delay::create(kFloatSeconds * 0.6f),
                                                       eng::FadeTo::create(kFloatSeconds * 0.4f, 0)})}),
         eng::RemoveSelf::create()}));
}

void CardPlayerAndBloodbar::clearFloatingText() {
    // The tag marks both waiting notes, which are actions, and visible ones, which are children.
    // If the actions were left, a waiting note would still appear after the clearing. Several
    // children can share the tag, hence the loop.
    stopAllActionsByTag(kNoteTag);
    while (getChildByTag(kNoteTag))
        removeChildByTag(kNoteTag);
}

void CardPlayerAndBloodbar::updateBlood(const CardBloodChange& change) {
    // The bar is drawn from the hero's record, so the record has to hold the new blood before the
    // notice is sent. The change itself only picks the note: a dodge comes before any amount, a
    // negative amount is healing (-30 shows "+30"), zero is a block, and a critical hit wins over
    // a parry.
    redrawBlood();
    if (change.dodge) {
        showFloatingText("Dodge", kPaper, kPlainNoteSize);
        return;
    }
    if (change.amount < 0) {
        showFloatingText(fmt::format("+{}", -change.amount), kHeal, kAmountNoteSize);
        return;
    }
    if (change.amount == 0) {
        showFloatingText("Blocked", kMuted, kBlockedNoteSize);
        return;
    }
    if (change.crit)
        showFloatingText(fmt::format("Critical {}", change.amount), kCritical, kCriticalNoteSize);
    else if (change.parry)
        showFloatingText(fmt::format("Parry {}", change.amount), kMuted, kPlainNoteSize);
    else
        showFloatingText(fmt::format("-{}", change.amount), kDamage, kAmountNoteSize);
    if (change.amount > 0)
        _body->runAction(eng::Sequence::create({eng::MoveBy::create(kShakeSeconds, {kShake, 0}),
                                                eng::MoveBy::create(2 * kShakeSeconds, {-2 * kShake, 0}),
                                                eng::MoveBy::create(kShakeSeconds, {kShake, 0})}));
}

// An icon is known by the giver and the buff together, so the same buff from two givers has two
// icons. The pointer leads into _icons and is good only until an icon is added or removed.
const CardPlayerAndBloodbar::StateIcon* CardPlayerAndBloodbar::findIcon(int fromUid,
                                                                        const std::string& buffId) const {
    for (const StateIcon& icon : _icons)
        if (icon.fromUid == fromUid && icon.buffId == buffId) return &icon;
    return nullptr;
}

eng::Node* CardPlayerAndBloodbar::stateIcon(int fromUid, const std::string& buffId) const {
    const StateIcon* icon = findIcon(fromUid, buffId);
    return icon ? icon->node : nullptr;
}

eng::Label* CardPlayerAndBloodbar::stateIconStacks(int fromUid, const std::string& buffId) const {
    const StateIcon* icon = findIcon(fromUid, buffId);
    return icon ? icon->count : nullptr;
}

void CardPlayerAndBloodbar::addBuffStatePic(int fromUid, const std::string& buffId,
                                            const std::string& picture) {
    for (StateIcon& icon : _icons)
        if (icon.fromUid == fromUid && icon.buffId == buffId) {
            // Giving the same state again adds a holder instead of a second icon. Each add needs
            // its own remove: after two adds, one remove leaves the icon in place with one holder.
            ++icon.holders;
            return;
        }
    auto sprite = eng::Sprite::create(picture);
    if (!sprite) return;
    // The longer side is brought to the icon size, so a picture that is not square keeps its
    // shape.
    const float side = std::max(sprite->getContentSize().width, sprite->getContentSize().height);
    if (side > 0) sprite->setScale(kIconSize / side);
    auto icon = eng::Node::create();
    icon->setName("state_" + buffId); // for scripts that look for a state on a card
    icon->setContentSize({kIconSize, kIconSize});
    icon->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(kIconSize / 2, kIconSize / 2);
    icon->addChild(sprite);
    // The record holds plain pointers; the card owns the node as its child. Node and record
    // therefore have to be dropped together, as removeBuffStatePic and heroDieEnd do.
    StateIcon state{fromUid, buffId, 1, icon.get(), nullptr};
    if (auto count = label("", kStackSize, kCritical)) {
        count->setPosition(kIconSize - 2, 2);
        count->setVisible(false);
        state.count = count.get();
        icon->addChild(count, 1);
    }
    addChild(icon, kIconZ);
    _icons.push_back(state);
    layoutIcons();
}

void CardPlayerAndBloodbar::removeBuffStatePic(int fromUid, const std::string& buffId) {
    for (auto it = _icons.begin(); it != _icons.end(); ++it) {
        if (it->fromUid != fromUid || it->buffId != buffId) continue;
        if (--it->holders > 0) return;
        // The node leaves the card before its record is erased, since the record is what leads to
        // it. The erase also spoils the iterator, so the method returns instead of going on with
        // the loop.
        it->node->removeFromParent();
        _icons.erase(it);
        layoutIcons();
        return;
    }
}

// Stacks are not holders: this changes the number written on the icon and has no part in when the
// icon goes. A single stack shows no number, and a state without an icon is passed over.
void CardPlayerAndBloodbar::changeBuffStatePicTiers(int fromUid, const std::string& buffId, int stacks) {
    const StateIcon* icon = findIcon(fromUid, buffId);
    if (!icon || !icon->count) return;
    icon->count->setString(fmt::format("x{}", stacks));
    icon->count->setVisible(stacks > 1);
}

void CardPlayerAndBloodbar::playAttributeUpAmt(const std::string& clip) {
    eng::Ptr<eng::Node> show = eng::EffectLoader::load(kAttributeFile);
    if (!show) return;
    show->setPosition(kCardWidth / 2, kCardHeight / 2);
    addChild(show, kAttributeZ);
    eng::Timeline* timeline = eng::EffectLoader::timelineOf(show.get());
    // The end callback holds the clip weakly, because the card and its children may be gone when
    // it runs.
    eng::WeakPtr<eng::Node> node = show;
    if (timeline && timeline->play(clip, false)) {
        timeline->setAnimationEndCallback(clip, [node] {
            if (eng::Node* n = node.get()) n->removeFromParent();
        });
        return;
    }
    // No end callback will come for a clip that did not start, so a timer removes the node
    // instead.
    show->runAction(
        eng::Sequence::create({eng::Delay::create(kAttributeSeconds), eng::RemoveSelf::create()}));
}

void CardPlayerAndBloodbar::layoutIcons() {
    // States sit on the card's top edge in one centred row; when there are more than fit, the last place
    // counts the rest.
    const size_t slots = std::min(_icons.size(), kIconsShown);
    // The counter takes a place of its own. With room for 5 and 7 states, 4 icons show and the
    // fifth place reads "+3"; with exactly 5 states all of them show and there is no counter.
    const size_t shown = _icons.size() > kIconsShown ? kIconsShown - 1 : _icons.size();
    const float step = kIconSize + 2;
    const float left = kCardWidth / 2 - step * static_cast<float>(slots) / 2;
    auto place = [&](size_t n) {
        return eng::Vec2{left + step * (static_cast<float>(n) + 0.5f), kCardHeight};
    };
    for (size_t n = 0; n < _icons.size(); ++n) {
        _icons[n].node->setVisible(n < shown);
        _icons[n].node->setPosition(place(std::min(n, slots)));
    }
    // This also covers a card without any states, so heroDieEnd can clear the list and call this
    // method to hide an old counter.
    if (shown == _icons.size()) {
        if (_moreIcons) _moreIcons->setVisible(false);
        return;
    }
    // The counter is made the first time it is needed and afterwards only hidden and shown again.
    if (!_moreIcons) {
        auto more = label("", kStackSize, kPaper);
        if (!more) return;
        _moreIcons = more.get();
        addChild(more, kIconZ);
    }
    _moreIcons->setString(fmt::format("+{}", _icons.size() - shown));
    _moreIcons->setPosition(place(shown));
    _moreIcons->setVisible(true);
}

void CardPlayerAndBloodbar::heroDieEnd() {
    redrawBlood();
    _body->runAction(eng::FadeTo::create(kFallSeconds, kFallenOpacity));
    // Death drops the icons whatever their holder counts. A removal that arrives later finds no
    // record and does nothing.
    for (StateIcon& icon : _icons)
        icon.node->removeFromParent();
    _icons.clear();
    layoutIcons();
    // The wait is as long as the fade of the body. JudgeEnd goes out before AutoHeroInfo, so the
    // end of the battle is judged before the cards bring their duel buttons up to date.
    runAction(eng::Sequence::create({eng::Delay::create(kFallSeconds), eng::Call::create([] {
                                         bus()->notification(CardBattleNotificationType::JudgeEnd);
                                         bus()->notification(CardBattleNotificationType::AutoHeroInfo);
                                     })}));
}

void CardPlayerAndBloodbar::heroRelive() {
    showFloatingText("Revived", kHeal, kRevivedNoteSize);
    _body->runAction(
        eng::Sequence::create({eng::FadeTo::create(kReviveSeconds, kOpaque), eng::Call::create([this] {
                                   // The record is looked up again because 0.6 seconds have passed
                                   // since the revival began. The flag is cleared and the bar
                                   // redrawn before ReliveEnd is sent, so its receivers find the
                                   // hero fully back.
                                   if (auto* h = hero()) h->reviving = false;
                                   redrawBlood();
                                   int uid = _uid;
                                   // The uid goes in the second argument, the same place where
                                   // this card reads it for DieEnd and ReliveBegin.
                                   bus()->notificationEvent(CardBattleEventType::ReliveEnd, nullptr, &uid);
                               })}));
}
