/*
 * Shows what one goods is made of, compares each needed amount with the backpack and the copper
 * balance, and sends the synthesis request. The caller sets the target first and then makes the
 * window visible, which runs onUpdate and fills everything. Each refresh rebuilds the _lacking
 * map, and that map alone decides whether a request may go out and which material taps open a
 * nested window. The network listeners are attached only while the window is shown, so a parent
 * hidden behind a nested window does not react to the nested window's replies. SynSuccLayer plays
 * on the scene by itself, apart from the window that started it.
 */
#include "features/items/pack/GenSynWnd.h"

#include <fmt/format.h>

#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/net/GoodsDataInteract.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/menu/ConditionManager.h"

namespace {

// init looks up four buttons, numbers 2 to 5, and the same number names the parts inside each
// cell, such as "Image_3_1" in "Button_3".
constexpr int kFirstMaterial = 2; // "Button_2" to "Button_5"
constexpr int kCopperMoney = 2;   // UserInfo::getMoneyAmout's kind for copper
constexpr const char* kCopperShortage = "copper";
constexpr int kNoHero = -1;
constexpr float kCellDelay = 0.1f;
constexpr const char* kWeaponSound = "Effect_Equipment.ogg";
// Message ids for MessageBoxKv: Refused follows a failure reply, Lacking stops a request before it
// is sent.
enum SynthesisTip : int {
    Refused = 3001,
    Lacking = 3002
};
constexpr eng::Color3 kShortColour{208, 52, 44};
constexpr eng::Color3 kEnoughColour{47, 111, 94};
constexpr int kNestedAbove = 100;
constexpr int kSuccessAbove = 10000;

// A recipe with an empty material list counts as no recipe, the same test that loadSourceGoodsInfo
// makes before it fills the cells.
bool hasRecipe(const std::string& goodsId) {
    const cscommon::SynthesisDataInfo* recipe =
        cscommon::GoodsSynthesisCfg::getInstance()->getSynthesisInfo(goodsId);
    return recipe && !recipe->materials.empty();
}

// What is returned is the name as it stands after checkSpriteName, so use the result rather than
// building the file name again from the id.
std::string picture(const std::string& goodsId) {
    std::string name = goodsId + ".png";
    GameTools::checkSpriteName(name);
    return name;
}

} // namespace

// ByCreator leaves it to the caller to add the window to a scene, as onBtnMateriall does.
GenSynWnd::GenSynWnd() : WndBase(kLayout, Placement::ByCreator) {}

// The listeners capture this, so they must be gone before the object is.
GenSynWnd::~GenSynWnd() {
    unregisteFunc();
}

bool GenSynWnd::init() {
    _background = find<eng::Widget>("0");
    _background->setTouchEnabled(true);
    listen(_background);
    _panel = find<eng::Widget>("Image_1");
    _panel->setTouchEnabled(true);
    listen(_panel);
    _title = find<eng::ImageView>("Image_3");
    _cost = find<eng::Text>("Label_0");
    _synthesise = find<eng::Button>("Button_6_suoXiao");
    listen(_synthesise);
    _targetIcon = find<eng::ImageView>("Image_1_1");
    _targetName = find<eng::Text>("Label_1_2_3");
    _copper = find<eng::ImageView>("Image_9");
    listen(_copper);
    // Material i of a recipe later goes into _cells[i], so the cells are pushed in button order.
    for (int n = kFirstMaterial; n < kFirstMaterial + kMaxMaterials; ++n) {
        Cell cell;
        cell.button = find<eng::Button>(fmt::format("Button_{}", n));
        cell.button->setTag(n);
        cell.icon = findIn<eng::ImageView>(cell.button, fmt::format("Image_{}_1", n));
        cell.redPoint = findIn<eng::ImageView>(cell.button, fmt::format("Image_{}_3", n));
        cell.owned = findIn<eng::Text>(cell.button, fmt::format("Label_{}_4", n));
        cell.needed = findIn<eng::Text>(cell.button, fmt::format("Label_{}_6", n));
        cell.name = findIn<eng::Text>(cell.button, fmt::format("Label_{}_7", n));
        listen(cell.button);
        _cells.push_back(cell);
    }
    registeFunc();
    initPosInfos();
    UICommonInterface::moneyShow(_copper, 2, 1.0f);
    return true;
}

// init and setVisible(true) both come here, so the flag keeps a second call from adding every
// listener twice, which would handle one reply two times.
void GenSynWnd::registeFunc() {
    if (_registered) return;
    _registered = true;
    listenToParam(DataChange::EquipSynthesisDone, [this](void* okUid) { onHandleSynSucc(okUid); });
    listenTo(DataChange::EquipSynthesisFailed, [this] { onHandleSynFail(); });
    listenTo(DataChange::BackpackChanged, [this] { onUpdate(); });
}

void GenSynWnd::unregisteFunc() {
    if (!_registered) return;
    _registered = false;
    stopListening();
}

// n cells of width w stand in a row across the panel with n + 1 equal gaps.
void GenSynWnd::initPosInfos() {
    // initPosInfos works out the centres for 1 to 4 cells once. With a panel 600 wide, cells 100
    // wide and n = 3, the gap is (600 - 300) / 4 = 75 and the centres are 125, 300 and 475. The
    // rows are appended to, so a second call would leave stale places in front.
    const float panel = _panel->getContentSize().width;
    const float w = _cells.front().button->getContentSize().width;
    const float y = _cells.front().button->getPositionY();
    for (int n = 1; n <= kMaxMaterials; ++n) {
        const float gap = (panel - n * w) / (n + 1);
        std::vector<eng::Vec2>& row = _positions[n];
        for (int i = 0; i < n; ++i)
            row.push_back({(w / 2 + gap) * (i + 1) + (w / 2) * i, y});
    }
}

void GenSynWnd::setTitlePng(const std::string& name) {
    std::string file = name;
    GameTools::checkSpriteName(file);
    _title->loadTexture(file);
}

// Only stores the target; the pictures, cost and shortages are read when onUpdate runs, so call
// this before setVisible(true).
void GenSynWnd::setTargetGoods(const std::string& goodsId, int count) {
    _target = goodsId;
    _count = count;
    _lacking.clear();
}

// Showing always refreshes, which is how a parent picks up the materials gained in a nested
// window. Hiding drops the listeners as well.
void GenSynWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (visible) {
        registeFunc();
        onUpdate();
    } else {
        unregisteFunc();
    }
}

// The shortages are cleared first, because the loading steps only add entries; a material that has
// arrived since would otherwise still block the synthesis.
void GenSynWnd::onUpdate() {
    _lacking.clear();
    loadTargetGoodsInfo();
    loadSourceGoodsInfo();
}

void GenSynWnd::loadTargetGoodsInfo() {
    _targetIcon->loadTexture(picture(_target));
    _targetName->setString(cscommon::csGoodsCfg::getInstance()->getGoodsName(_target));
}

void GenSynWnd::clearSourceInfo() {
    for (Cell& cell : _cells) {
        cell.icon->setVisible(false);
        for (eng::Text* text : {cell.owned, cell.needed, cell.name})
            text->setString("");
    }
}

void GenSynWnd::loadSourceGoodsInfo() {
    clearSourceInfo();
    const cscommon::SynthesisDataInfo* recipe =
        cscommon::GoodsSynthesisCfg::getInstance()->getSynthesisInfo(_target);
    if (!recipe || recipe->materials.empty()) return;
    const int cost = recipe->price * _count;
    _cost->setString(fmt::format("{}", cost));
    const bool shortOfCopper = userInfo().getMoneyAmout(kCopperMoney) < cost;
    _cost->setTextColor(shortOfCopper ? kShortColour : kEnoughColour);
    // Copper is filed under the null key: it makes isConditionMeet false, yet no tap can find it,
    // since taps look up a cell's button.
    if (shortOfCopper) _lacking[nullptr] = {kCopperShortage, 0};
    for (Cell& cell : _cells)
        cell.button->setVisible(false);
    // Materials beyond the fourth get no cell. The count also picks the row of positions, so two
    // materials stand centred as two, not in the first two of four places.
    const int n = static_cast<int>(std::min<std::size_t>(recipe->materials.size(), kMaxMaterials));
    const std::vector<eng::Vec2>& places = _positions[n];
    int i = 0;
    for (const auto& [materialId, perUnit] : recipe->materials) {
        if (i >= n) break;
        Cell& cell = _cells[static_cast<std::size_t>(i)];
        // The recipe gives amounts per unit: 3 per unit and a count of 5 need 15.
        setSourceGoodsInfo(cell, materialId, _count * perUnit);
        eng::Button* button = cell.button;
        const eng::Vec2 place = places[static_cast<std::size_t>(i)];
        // All cells were hidden above; each one moves to its new place and appears together with
        // it after the delay, so the player never sees it jump. The action runs on the button
        // itself, so the captured pointer is valid when it fires.
        button->runAction(
            eng::Sequence::create({eng::Delay::create(kCellDelay), eng::Call::create([button, place] {
                                       button->setPosition(place);
                                       button->setVisible(true);
                                   })}));
        ++i;
    }
}

void GenSynWnd::setSourceGoodsInfo(Cell& cell, const std::string& materialId, int needed) {
    cell.icon->loadTexture(picture(materialId));
    cell.icon->setVisible(true);
    const auto type =
        static_cast<cscommon::GoodsType>(cscommon::csGoodsCfg::getGoodsTypeByGoodsId(materialId));
    const GoodsInfo* held = backPack().getGoodsInfo(materialId, type);
    // A material the player has none of may have no entry in the backpack, and that counts as 0.
    const int owned = held ? held->count : 0;
    cell.owned->setString(fmt::format("{}", owned));
    cell.needed->setString(fmt::format("{}", needed));
    cell.name->setString(cscommon::csGoodsCfg::getInstance()->getGoodsName(materialId));
    if (owned < needed) {
        // The entry holds only the missing part: 15 needed and 4 owned give 11, and 11 is the
        // count a nested window will be opened for.
        _lacking[cell.button] = {materialId, needed - owned};
        onUpdateRedPoint(cell, materialId, needed - owned);
        cell.owned->setTextColor(kShortColour);
    } else {
        cell.owned->setTextColor(kEnoughColour);
        cell.redPoint->setVisible(false);
    }
}

void GenSynWnd::onUpdateRedPoint(Cell& cell, const std::string& materialId, int missing) {
    // The recipe test comes first, so ConditionManager is asked only about materials that can be
    // synthesised at all.
    cell.redPoint->setVisible(hasRecipe(materialId) &&
                              ConditionManager::getInstance()->isCanSynMaterial({materialId, missing}));
}

void GenSynWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _synthesise) UICommonInterface::playAnimateOfManyBtns(_synthesise);
}

// Taps on the panel or the copper picture match no branch and do nothing; a tap on the background
// leaves the window.
void GenSynWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _synthesise) return onSynthesis();
    if (widget == _background) return onQuit();
    for (Cell& cell : _cells)
        if (widget == cell.button) return onBtnMateriall(cell.button);
}

void GenSynWnd::onSynthesis() {
    if (!isConditionMeet()) {
        MessageBoxKv::show(Lacking);
        return;
    }
    const WuJiangInfo* hero = wuJiangManager().getCurSelectWuJiang();
    // The currently selected hero's uid goes along with the request, or -1 when there is none.
    GoodsDataInteract::getInstance()->sendSynthesisItem(_target, _count, hero ? hero->uid : kNoHero);
    // Keeps a second tap from sending the request again while the answer is on its way.
    // onHandleSynFail and the callback path of onQuit switch the button back on.
    _synthesise->setEnabled(false);
    if (cscommon::csGoodsCfg::getGoodsTypeByGoodsId(_target) == cscommon::GoodsEquipment &&
        cscommon::csGoodsCfg::getInstance()->equipment().getEquipType(_target) == cscommon::EquipWeapon)
        eng::AudioEngine::getInstance()->playEffect(kWeaponSound, false, 1.0f, 0.0f, 1.0f);
    else
        UICommonInterface::playEffectOfGetOrClickGoods();
}

void GenSynWnd::onHandleSynSucc(void*) {
    // The layer is added to the running scene rather than to this window, so it goes on playing
    // after onQuit has closed the window.
    SynSuccLayer::show();
    onQuit();
}

void GenSynWnd::onHandleSynFail() {
    if (!isVisible()) return;
    _synthesise->setEnabled(true);
    MessageBoxKv::show(Refused);
}

void GenSynWnd::onBtnMateriall(eng::Button* button) {
    const auto lacking = _lacking.find(button);
    // Only a material that is short and has a recipe goes further; a tap on one held in full does
    // nothing.
    if (lacking == _lacking.end() || !hasRecipe(lacking->second.first)) return;
    eng::Ptr<GenSynWnd> nested = GenSynWnd::create();
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!nested || !scene) return;
    nested->setTitlePng(kNestedTitle);
    nested->setTargetGoods(lacking->second.first, lacking->second.second);
    // The callback is stored inside the nested window, so a strong pointer to that window would
    // keep it alive for good. The weak pointers also cover either window being gone by the time it
    // quits.
    eng::WeakPtr<GenSynWnd> self(this);
    eng::WeakPtr<GenSynWnd> child(nested.get());
    nested->setQuitCallBack([self, child] {
        // The parent is shown first, which re-attaches its listeners and recounts the materials.
        // callQuit then closes the nested window directly; going through onQuit would call this
        // callback again.
        if (GenSynWnd* parent = self.get()) parent->setVisible(true);
        if (GenSynWnd* inner = child.get()) inner->callQuit(true);
    });
    // Hiding this window detaches its listeners before the nested one starts to work.
    setVisible(false);
    scene->addChild(nested, WndBase::_zOrder + kNestedAbove);
    nested->setVisible(true);
}

void GenSynWnd::onQuit() {
    // Without a callback the window closes itself; with one, closing is left to the callback.
    if (!_quit) {
        close(true);
        return;
    }
    _synthesise->setEnabled(true);
    _quit();
}

eng::Ptr<SynSuccLayer> SynSuccLayer::create() {
    eng::Ptr<SynSuccLayer> layer(new SynSuccLayer);
    if (!layer->init()) return nullptr;
    return layer;
}

void SynSuccLayer::show() {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    eng::Ptr<SynSuccLayer> layer = create();
    if (scene && layer) scene->addChild(layer, WndBase::_zOrder + kSuccessAbove);
}

bool SynSuccLayer::init() {
    if (!initWithColor({0, 0, 0, kVeil}, eng::Director::get().getWinSize())) return false;
    eng::ArmatureDataManager::get().addArmatureFileInfo(kEffectFile);
    eng::Ptr<eng::Armature> burst = eng::Armature::create(kArmature);
    // The file's data is registered just for the creation of the armature and released straight
    // after, whether or not that succeeded.
    eng::ArmatureDataManager::get().removeArmatureFileInfo(kEffectFile);
    if (!burst) return true;
    burst->setPosition({getContentSize().width / 2, getContentSize().height / 2});
    addChild(burst);
    eng::WeakPtr<SynSuccLayer> self(this);
    burst->getAnimation()->setMovementEventCallFunc(
        [self](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
            // Either kind of completion ends the show, so a looping animation plays through once;
            // other movement events are ignored.
            if (type != eng::MovementEventType::Complete && type != eng::MovementEventType::LoopComplete)
                return;
            armature->removeFromParent();
            if (SynSuccLayer* layer = self.get()) layer->removeFromParent();
        });
    burst->getAnimation()->playWithIndex(0);
    return true;
}
