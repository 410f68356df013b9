// The shared glows, rings, marks, bursts, the gift stamp and the gift fly-away.
#include "ui/UICommonInterface.h"

#include "cscommon/hero/BattleHeroTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "ui/GameTools.h"

namespace {

constexpr int kMoneyGlowZ = 100;
constexpr int kExpressionZ = 1;
constexpr int kRingZ = 10;
constexpr int kCloneZ = 1000;
constexpr int kTapHereActionTag = 99999999;
// Fractions of the picture's size, except kStarGlowY, which is a plain offset in the picture's own
// coordinates.
constexpr float kCopperGlowHeight = 0.46f;
constexpr float kStarGlowX = 0.52f;
constexpr float kStarGlowY = -5;
constexpr float kBurstScale = 0.5f;
constexpr float kStampScale = 0.72f;
constexpr float kStampFade = 0.5f;
constexpr int kStampFirstFrame = 28;
constexpr int kStampLastFrame = 29;
constexpr eng::Vec2 kGiftTarget{326, 90};
constexpr float kGiftSpeed = 1500;
constexpr float kRowGap = 30;
constexpr float kRowRise = 200;

// The middle in the node's own coordinates, where its children are placed: a size of 80 by 60
// gives (40, 30).
eng::Vec2 centreOf(const eng::Node& node) {
    const eng::Size s = node.getContentSize();
    return {s.width / 2, s.height / 2};
}

void removeTagged(eng::Node* node, int tag) {
    if (eng::Node* old = node ? node->getChildByTag(tag) : nullptr) {
        old->stopAllActions();
        old->removeFromParent();
    }
}

// The effect node of a file with its timeline; with `fresh` the file's cached timeline is dropped at
// once, so every call reads the file anew.
// The node is centred on its position, as the effects are drawn around their middle.
eng::Ptr<eng::Node> effect(const std::string& file, bool fresh = false) {
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    if (fresh) eng::TimelineCache::get().remove(file);
    if (node) node->setAnchorPoint({0.5f, 0.5f});
    return node;
}

// Without a clip name, or when play refuses the clip, the whole timeline loops from frame 0. An
// effect without a timeline stays still.
void playLoop(eng::Node* node, const std::string& clip = "") {
    eng::Timeline* timeline = eng::EffectLoader::timelineOf(node);
    if (!timeline) return;
    if (clip.empty() || !timeline->play(clip, true)) timeline->gotoFrameAndPlay(0, true);
}

// Blanks the picture instead of hiding the widget, because hiding it would also hide the effect
// attached as its child.
void showEmpty(eng::ImageView* image) {
    image->loadTexture(GameTools::kEmptyPicture);
}

} // namespace

// The glow tag is shared with bgStarShow and bgHeroShow, so a picture carries one of these glows
// at a time and the latest call replaces the earlier one.
void UICommonInterface::moneyShow(eng::ImageView* image, int kind, float scale) {
    if (!image) return;
    removeTagged(image, kGlowTag);
    eng::Ptr<eng::Node> glow = effect("tx_zjmTLY.csb");
    if (!glow) return;
    glow->setPosition(centreOf(*image));
    glow->setScale(scale);
    image->addChild(glow, kMoneyGlowZ, kGlowTag);
    static const char* clips[] = {"animation_zjmTLYliangCao", "animation_zjmTLYliangTongBi",
                                  "animation_zjmTLYliangYuanBao"};
    // Kinds 1 to 3 pick clips 0 to 2; for another kind the glow is attached with no clip started.
    if (kind >= 1 && kind <= 3) {
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(glow.get()))
            timeline->play(clips[kind - 1], true);
    }
    if (kind == 2) {
        // Has to come before the empty picture is loaded: it keeps the widget at its present size,
        // from which the height below is read. At a height of 100 the glow sits at 46 instead of
        // the centre's 50.
        image->ignoreContentAdaptWithSize(false);
        showEmpty(image);
        glow->setPositionY(image->getContentSize().height * kCopperGlowHeight);
    }
}

void UICommonInterface::bgStarShow(eng::ImageView* image, float scale) {
    if (!image) return;
    removeTagged(image, kGlowTag);
    // The picture goes, its glow stays: the fade must not reach the glow.
    image->setCascadeOpacityEnabled(false);
    image->setOpacity(0);
    eng::Ptr<eng::Node> glow = effect("tx_huoDeWuJiangBeiMianGuang.csb", true);
    if (!glow) return;
    glow->setPosition(image->getContentSize().width * kStarGlowX, kStarGlowY);
    glow->setScale(scale);
    image->addChild(glow, kMoneyGlowZ, kGlowTag);
    playLoop(glow.get());
}

// Works in two parts: a glow fixed to the faded picture, then a clone of the picture in a higher
// parent, with petals on the clone. If the glow cannot be loaded, the second part still runs.
void UICommonInterface::bgHeroShow(eng::ImageView* image, float scale, eng::Node* parent, bool alt) {
    if (!image) return;
    removeTagged(image, kGlowTag);
    // The picture goes, its glow stays: the fade must not reach the glow.
    image->setCascadeOpacityEnabled(false);
    image->setOpacity(0);
    eng::Ptr<eng::Node> glow =
        effect(alt ? "tx_wuJiangShuXinHouDeGuang.csb" : "tx_wuJiangBeiHouDeGuangQuan.csb", true);
    if (glow) {
        glow->setPosition(centreOf(*image));
        glow->setScale(scale);
        image->addChild(glow, 0, kGlowTag);
        playLoop(glow.get());
    }
    // By default the clone goes to the picture's grandparent; when there is none, it is left out.
    if (!parent && image->getParent()) parent = image->getParent()->getParent();
    if (!parent) return;
    eng::Ptr<eng::Widget> copy = image->clone();
    if (!copy) return;
    // The picture's position counts in its own parent's space, so it passes through world space to
    // land on the same spot in the new parent.
    copy->setPosition(
        parent->convertToNodeSpace(image->getParent()->convertToWorldSpace(image->getPosition())));
    parent->addChild(copy, kCloneZ);
    if (eng::Ptr<eng::Node> petals = effect("tx_taoHuaFei.csb")) {
        petals->setPosition(centreOf(*image));
        petals->setScale(scale);
        copy->addChild(petals);
        playLoop(petals.get());
    }
}

void UICommonInterface::playAnimateOfGoodsBg(eng::ImageView* image, int grade, float scale) {
    if (!image) return;
    eng::Ptr<eng::Node> ring = effect("tx_jiuGuanHunShiGuangQuan.csb", true);
    if (!ring) return;
    static const char* clips[] = {"animation_guanQuanBai",   "animation__guanQuanLv",
                                  "animation_guanQuanLan",   "animation_guanQuanZi",
                                  "animation_guanQuanCheng", "animation_guanQuanHong"};
    ring->setPosition(centreOf(*image));
    ring->setScale(scale);
    image->addChild(ring, kRingZ, kGoodsRingTag);
    // Grades 2 to 6 map to clips 1 to 5, so grade 4 takes clip 3; grade 1 and values out of range
    // take clip 0.
    playLoop(ring.get(), clips[grade >= 2 && grade <= 6 ? grade - 1 : 0]);
}

// A red point is never doubled.
void UICommonInterface::playRedArm(eng::ImageView* image) {
    if (!image || image->getChildByTag(kRedPointTag)) return;
    eng::Ptr<eng::Node> dot = effect("tx_renWuHongDian.csb");
    if (!dot) return;
    // From here on the widget takes the size of its picture, so the centre is read after the empty
    // one is loaded.
    image->ignoreContentAdaptWithSize(true);
    showEmpty(image);
    dot->setPosition(centreOf(*image));
    image->addChild(dot, 0, kRedPointTag);
    playLoop(dot.get());
}

void UICommonInterface::playAnimateOfNewLight(eng::ImageView* image) {
    if (!image) return;
    eng::Ptr<eng::Node> mark = effect("tx_fbNEW.csb");
    if (!mark) return;
    showEmpty(image);
    mark->setPosition(centreOf(*image));
    image->addChild(mark, 0, kNewMarkName);
    playLoop(mark.get());
}

void UICommonInterface::playAnimateOfBeautifulGirl(eng::ImageView* image, bool flip) {
    if (!image) return;
    eng::Ptr<eng::Node> shimmer = effect("tx_aJiaoJieSha.csb");
    if (!shimmer) return;
    showEmpty(image);
    shimmer->setPosition(centreOf(*image));
    // The effect is anchored at its middle, so mirroring turns it in place without shifting it.
    if (flip) shimmer->setScaleX(-1);
    image->addChild(shimmer);
    playLoop(shimmer.get());
}

void UICommonInterface::playAnimateOfSwitchHero(eng::Button* button, bool on) {
    if (!button) return;
    eng::Ptr<eng::Node> glow = effect("tx_fbQieHuanWuJiangAnNiu.csb");
    if (!glow) return;
    glow->setPosition(centreOf(*button));
    button->addChild(glow);
    playLoop(glow.get(), on ? "animation_huanWuJiang" : "animation_huanWuJiangx");
    button->loadTextureNormal(GameTools::kEmptyPicture);
}

void UICommonInterface::playAnimateOfManyBtns(eng::Button* button) {
    if (!button) return;
    // The armature is created by name from the data registered here, so the registration comes
    // first.
    eng::ArmatureDataManager::get().addArmatureFileInfo("tx_anNiuBaoDian.csb");
    eng::Ptr<eng::Armature> burst = eng::Armature::create("tx_anNiuBaoDian");
    if (!burst) return;
    burst->setPosition(centreOf(*button));
    burst->setScale(kBurstScale);
    button->addChild(burst);
    burst->getAnimation()->setMovementEventCallFunc(
        [](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Complete) a->removeFromParent();
        });
    burst->getAnimation()->playWithIndex(0);
}

void UICommonInterface::playAnimateOfSeal(eng::Button* button, eng::Node* parent, eng::Vec2 offset,
                                          eng::ImageView* image) {
    if (!button || !parent) return;
    eng::Ptr<eng::Node> stamp = effect("tx_liBaoJieMianGaiZhang.csb", true);
    if (!stamp) return;
    // The stamp becomes a child of parent but is placed from the button's position, so parent has
    // to share the button's coordinate space, as the button's own parent does.
    stamp->setPosition(button->getPosition() + offset);
    stamp->setScale(kStampScale);
    parent->addChild(stamp);
    // The animation can end after the window is gone, so both nodes are held weakly and checked
    // again in the callbacks.
    eng::WeakPtr<eng::Node> stampRef(stamp.get());
    eng::WeakPtr<eng::ImageView> mark(image);
    // The stamp starts while the button fades and shrinks to nothing within half a second. The
    // button stays in the tree, no longer visible.
    button->runAction(eng::Parallel::create(
        {eng::Call::create([stampRef, mark] {
             eng::Node* s = stampRef.get();
             eng::Timeline* timeline = s ? eng::EffectLoader::timelineOf(s) : nullptr;
             if (!timeline) return;
             timeline->setAnimationEndCallback("animation_liBaoGaiZhangB", [stampRef, mark] {
                 if (eng::Node* done = stampRef.get()) done->runAction(eng::RemoveSelf::create());
                 if (eng::ImageView* taken = mark.get()) taken->setVisible(true);
             });
             timeline->gotoFrameAndPlay(kStampFirstFrame, kStampLastFrame, false);
         }),
         eng::FadeTo::create(kStampFade, 0), eng::ScaleTo::create(kStampFade, 0)}));
}

void UICommonInterface::showGiftImgs(const std::vector<eng::Node*>& gifts, eng::Size size,
                                     eng::Node* parent) {
    if (!parent) return;
    // A prompt left from an earlier call goes first, so the parent holds a single one; its
    // timeline runs as an action and is stopped by its tag.
    if (eng::Node* old = parent->getChildByName(kTapHereName)) {
        old->stopActionByTag(kTapHereActionTag);
        old->setVisible(false);
        old->removeFromParent();
    }
    if (eng::Ptr<eng::Node> tap = effect("tx_dianJiRenWu.csb")) {
        tap->setName(kTapHereName);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(tap.get())) {
            timeline->setTag(kTapHereActionTag);
            eng::WeakPtr<eng::Node> ref(tap.get());
            // Removal through an action keeps the prompt alive while its own timeline is still
            // calling back.
            timeline->setAnimationEndCallback("animation_dianJiRenWu", [ref] {
                if (eng::Node* n = ref.get()) n->runAction(eng::RemoveSelf::create());
            });
            timeline->gotoFrameAndPlay(0, false);
        }
        tap->setPosition(size.width * 0.5f, size.height * 0.5f);
        parent->addChild(tap);
    }
    for (eng::Node* gift : gifts) {
        if (!gift) continue;
        gift->setVisible(true);
        // Equal speed, not equal time: a gift 750 units away takes 0.5 seconds, one 1500 away a
        // full second.
        const float seconds = gift->getPosition().distance(kGiftTarget) / kGiftSpeed;
        gift->runAction(
            eng::Sequence::create({eng::MoveTo::create(seconds, kGiftTarget), eng::RemoveSelf::create()}));
    }
}

// Computes target places without moving anything. The first node's width and height on screen
// stand for the whole row, so the nodes should be equally wide.
void UICommonInterface::getTargetTempPos(const std::vector<eng::Node*>& nodes,
                                         std::map<eng::Node*, eng::Vec2>& positions, eng::Size size) {
    if (nodes.empty() || !nodes.front()) return;
    const float w = nodes.front()->getContentSize().width;
    const float y = nodes.front()->getPositionY() + kRowRise;
    const float n = static_cast<float>(nodes.size());
    // For an even count, two nodes 100 wide in a width of 640 start at 320 - 65 = 255, and the
    // second lies at 385, both equally far from the middle.
    const float firstX = nodes.size() % 2 ? size.width * 0.5f - (w + kRowGap) * n * 0.5f
                                          : size.width * 0.5f - (w * 0.5f + kRowGap / 2) * (n - 1);
    // try_emplace keeps a place already stored for a node, so a repeated call does not lift the
    // row by another 200.
    for (size_t i = 0; i < nodes.size(); ++i)
        positions.try_emplace(nodes[i], eng::Vec2{firstX + (w + kRowGap) * static_cast<float>(i), y});
}

void UICommonInterface::heroExpressionShow(eng::ImageView* image, bool show, const std::string& heroId,
                                           int state) {
    if (!image) return;
    // Clearing comes before every early return, so show = false or an empty file name leaves no
    // old expression behind.
    removeTagged(image, kExpressionTag);
    // Undoes the fixed size that a whole-body expression sets below, so the widget follows its
    // picture's size again.
    image->ignoreContentAdaptWithSize(true);
    if (!show) return;
    const cscommon::HeroExpressInfo express =
        cscommon::cHeroCfg::getInstance()->expressions.getHeroExpressId(heroId, state);
    if (express.filename.empty()) return;
    eng::Ptr<eng::Node> face = effect(express.filename + ".csb");
    if (!face) return;
    playLoop(face.get(), express.framename);
    face->setPosition(centreOf(*image));
    image->addChild(face, kExpressionZ, kExpressionTag);
    // A whole-body expression replaces the picture.
    if (express.filename.find("tx_DZ") != std::string::npos) {
        // Fixing the size before blanking the picture keeps the centre at which the face was just
        // placed.
        image->ignoreContentAdaptWithSize(false);
        showEmpty(image);
    }
}
