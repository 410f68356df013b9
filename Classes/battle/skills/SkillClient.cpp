/*
 * Turns a client id into a skill object and supplies the shared steps such objects use to show a
 * skill. An id has to match the factory table and then find its definition in init, or no object
 * results. Effect nodes are built hidden and hung on the hero sprite, and the chain functions then
 * reveal and start them one index at a time. The chains go on from engine callbacks, which hold
 * nodes weakly because the scene may drop them first. The full-screen show works on the HUD
 * instead and reports its end through a callback.
 */
#include "battle/skills/SkillClient.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleParts.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/Hero.h"
#include "battle/skills/SkillClientFamily.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Listeners.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <limits>

namespace {
// The hero's portrait slides in at the bottom left while the show plays.
const eng::Vec2 kShowCentre{eng::Director::kDesignWidth / 2, eng::Director::kDesignHeight / 2};
const eng::Vec2 kPortraitOut{-190, -160};
const eng::Vec2 kPortraitIn{270, 140};
// The portrait's run lasts 0.3 + 0.1 + 0.9 + 0.1 = 1.4 seconds whatever the length of the show. A
// shorter show cuts it off, since the show's last frame removes the portrait too.
constexpr float kPortraitWait = 0.3f, kPortraitMove = 0.1f, kPortraitHold = 0.9f, kPortraitScale = 2.0f;
constexpr int kBlockerZ = 1000000; // above every HUD control: the show takes the touches
// An armature climbs 100 points in 0.5 s, then 50 more in 0.2 s while it fades, so it ends 150
// points up after 0.7 s.
constexpr float kRise = 100, kRiseMore = 50, kRiseTime = 0.5f, kFadeTime = 0.2f;

using Factory = std::shared_ptr<SkillClient> (*)(int, const std::string&);
// Gives every skill class a plain function of the one Factory type, with the result converted to
// the base pointer, so the table can hold them side by side.
template <class T> std::shared_ptr<SkillClient> make(int uid, const std::string& id) {
    return SkillClient::create<T>(uid, id);
}
} // namespace

std::shared_ptr<SkillClient> SkillClient::build(int uid, const std::string& clientId) {
    // The comparison is case-sensitive although the definition lookup is not. An id in other
    // letter case would find its definition but no factory, and so gives null.
    static const std::pair<const char*, Factory> table[] = {
        {"jn_zhiFeiJi_client", make<ZhiFeiJiClient>},
        {"jn_yeManChongZhuang_client", make<YeManChongZhuangClient>},
        {"jn_fengXi_client", make<FengXiClient>},
        {"jn_qingXin_client", make<QingXinClient>},
        {"jn_quSan_client", make<QuSanClient>},
        {"jn_chuanYun_client", make<ChuanYunClient>},
        {"jn_duoPo_client", make<DuoPoClient>},
        {"jn_wuShuangLuanWu_client", make<WuShuangLuanWuClient>},
        {"jn_miaoShouHuiChun_client", make<MiaoShouHuiChunClient>},
        {"jn_leiMing_client", make<LeiMingClient>},
        {"jn_shanDian_client", make<ShanDianClient>},
        {"jn_erCiXingDong_client", make<ErCiXingDongClient>},
        {"jn_buMie_client", make<BuMieClient>},
        {"jn_poFeng_client", make<PoFengClient>},
        {"jn_huiMaQiang_client", make<HuiMaQiangClient>},
        {"jn_tieBuShan_client", make<TieBuShanClient>},
        {"jn_emergencyTreatment_client", make<EmergencyTreatmentClient>},
    };
    for (const auto& [id, factory] : table)
        if (clientId == id) return factory(uid, clientId);
    return nullptr;
}

bool SkillClient::init(int uid, const std::string& clientId) {
    _uid = uid;
    _clientId = clientId;
    // The definition is borrowed from the manager, which has to outlive this object. With no
    // manager, or no definition under the id, init fails and create hands out null.
    _def = SkillClientDefMgr::exists() ? SkillClientDefMgr::getInstance()->getSkillDef(clientId) : nullptr;
    return _def != nullptr;
}

int SkillClient::mostTelling(const std::set<int>& categories) {
    // The order of this list is the priority: {2, 4} gives 2. The 16 is a fallback that is not
    // looked up, so an empty set gives 16 as well.
    for (int c : {1, 2, 4})
        if (categories.contains(c)) return c;
    return 16;
}

RigidBody* SkillClient::anyBody(int uid) {
    // Any link from the manager to the rigid body may be missing, and each is tested before the
    // next is followed.
    ElementsControlerManager* manager = ElementsControlerManager::getInstance();
    Controller* c = manager ? manager->getControler(uid) : nullptr;
    RigidControl* rigid = c ? c->getRigidCtrl() : nullptr;
    return rigid ? rigid->getRigid() : nullptr;
}

HeroRigidBody* SkillClient::heroBody(int uid) {
    // The cast yields null both for a missing body and for one that is not a hero's, so callers
    // need a single test.
    return dynamic_cast<HeroRigidBody*>(anyBody(uid));
}

std::string SkillClient::pictureName(HeroRigidBody& body) {
    eng::Sprite* sprite = body.getHeroSprite();
    if (!sprite || !sprite->getTexture()) return {};
    std::string file = sprite->getTexture()->getPath();
    // The folder goes first, then everything from the first ".png" on: "a/b/c.png" gives "c", and
    // "c.png.png" gives "c" too. A name without either mark passes unchanged.
    if (auto slash = file.find_last_of('/'); slash != std::string::npos) file = file.substr(slash + 1);
    if (auto png = file.find(".png"); png != std::string::npos) file = file.substr(0, png);
    return file;
}

bool SkillClient::buildAnchored(const AnimateDef& def, HeroRigidBody& carrier, float rotation,
                                eng::Vec2 offset, int index, AnimMap& into) {
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(def.fileName + ".csb");
    eng::Sprite* sprite = carrier.getHeroSprite();
    // On failure the map is left as it was, so a caller can go on with the entries it already has.
    if (!node || !sprite) return false;
    node->setVisible(false);
    node->setAnchorPoint({0.5f, 0.5f});
    const eng::Size size = sprite->getContentSize();
    std::pair<float, float> anchor{0.5f, 0.5f};
    anchor = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(pictureName(carrier));
    // The anchor is a fraction of the sprite's size. For a sprite of 200 x 300, an anchor of (0.5,
    // 0.4) and an offset of (10, 0), the node stands at (110, 120).
    node->setPosition({size.width * anchor.first + offset.x, size.height * anchor.second + offset.y});
    node->setRotation(rotation);
    // The node has no parent yet, so this entry's strong pointer is what keeps it alive until
    // addToSprite. An earlier entry at the same index is replaced.
    into[index] = AnimationInfo{node, def.animationName, def.loop};
    return true;
}

void SkillClient::addToSprite(const AnimMap& map, HeroRigidBody& carrier) {
    eng::Sprite* sprite = carrier.getHeroSprite();
    if (!sprite) return;
    for (const auto& [i, info] : map)
        if (info.node && !info.node->getParent()) sprite->addChild(info.node, kEffectZ);
}

eng::Ptr<eng::Armature> SkillClient::buildArmature(const AnimateDef& def) {
    const std::string file = def.fileName + ".csb";
    // The file is registered under its name with ".csb", but the armature is created by the bare
    // name. The registration lasts just for the creation.
    eng::ArmatureDataManager::get().addArmatureFileInfo(file);
    eng::Ptr<eng::Armature> armature = eng::Armature::create(def.fileName);
    eng::ArmatureDataManager::get().removeArmatureFileInfo(file);
    return armature;
}

void SkillClient::playSound(const SkillClientDef* def) {
    // A definition whose sounds element is empty has no sound object, and that simply plays
    // nothing.
    if (def && def->sound && !def->sound->fileName.empty())
        eng::AudioEngine::getInstance()->playEffect(def->sound->fileName, false, 1.0f, 0.0f, 1.0f);
}

void SkillClient::playQuanpShow(std::function<void()> done) {
    HeroRigidBody* body = heroBody(_uid);
    if (!body) return;
    // The timeline's callback keeps this function object, so a strong pointer here would hold the
    // skill alive for the length of the show. The check before done matters because done may use
    // the skill.
    std::weak_ptr<SkillClient> self = weak_from_this();
    auto finish = [self, done] {
        if (!self.expired() && done) done();
    };
    BattleHudView* hud = BattleHudView::current();
    eng::Node* hudNode = hud ? hud->hudNode() : nullptr;
    eng::Ptr<eng::Node> show =
        _def->animatesOfQuanp.empty() ? nullptr : eng::EffectLoader::load(_def->animatesOfQuanp + ".csb");
    eng::Timeline* timeline = show ? eng::EffectLoader::timelineOf(show.get()) : nullptr;
    if (!hudNode || !show || !timeline) {
        // Here done runs before playQuanpShow returns, while with a show it runs later from the
        // timeline. Callers have to cope with both.
        finish(); // no show to wait for: the touches were never taken
        return;
    }

    // A transparent layer over the whole HUD swallows every touch until the show's last frame.
    eng::Ptr<eng::Node> blocker = eng::Layer::create();
    auto listener = eng::TouchListener::create();
    // Accepting the touch in onBegan and swallowing it belong together: a listener swallows just
    // the touches it has claimed.
    listener->onBegan = [](eng::Touch&) { return true; };
    listener->setSwallowTouches(true);
    blocker->addTouchListener(listener);

    show->setPosition(kShowCentre);
    eng::Ptr<eng::Node> portrait;
    if (eng::Sprite* sprite = body->getHeroSprite(); sprite && sprite->getTexture()) {
        portrait = eng::Sprite::createWithTexture(eng::Ptr<eng::Texture>(sprite->getTexture()));
        // The portrait is optional; without a texture the show plays alone.
        if (portrait) {
            std::pair<float, float> anchor{0.5f, 0.5f};
            anchor = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(pictureName(*body));
            // The picture is pinned by the hero's own anchor, so that point of it, not its middle,
            // lands on the portrait positions and stays put while it scales.
            portrait->setAnchorPoint({anchor.first, anchor.second});
            portrait->setPosition(kPortraitOut);
        }
    }
    // Weak, because the callback is stored in the show's own timeline and a strong reference to
    // the show there would keep it alive.
    eng::WeakPtr<eng::Node> showRef(show), portraitRef(portrait), blockerRef(blocker);
    timeline->setLastFrameCallFunc([showRef, portraitRef, blockerRef, finish] {
        // The order matters. The blocker goes first, so touches are back before done runs. The
        // show goes last, because the running callback belongs to its timeline and may be freed
        // together with it.
        if (auto n = blockerRef.lock()) n->removeFromParent(true);
        if (auto p = portraitRef.lock()) p->removeFromParent(true);
        finish();
        if (auto s = showRef.lock()) s->removeFromParent(true);
    });
    // The blocker lies above the show's own layer too; being transparent, it hides nothing.
    hudNode->addChild(blocker, kBlockerZ);
    hudNode->addChild(show, kShowZ);
    if (portrait) {
        hudNode->addChild(portrait, kShowZ);
        portrait->runAction(eng::Sequence::create(
            {eng::Delay::create(kPortraitWait),
             eng::Parallel::create({eng::MoveTo::create(kPortraitMove, kPortraitIn),
                                    eng::ScaleTo::create(kPortraitMove, kPortraitScale)}),
             eng::Delay::create(kPortraitHold),
             eng::Parallel::create({eng::MoveTo::create(kPortraitMove, kPortraitOut),
                                    eng::ScaleTo::create(kPortraitMove, 1.0f)})}));
    }
    // Playback starts once the last-frame callback is set and the nodes are in the HUD, so the end
    // cannot be missed.
    timeline->gotoFrameAndPlay(0, false);
}

void SkillClient::playSkillArmOnUser(AnimMap map, int i) {
    auto it = map.find(i);
    // Indices must follow on without a gap: with entries 0, 1 and 3 the chain plays 0 and 1, finds
    // no 2 and stops, leaving 3 hidden. An entry without a clip name stops it as well.
    if (it == map.end() || it->second.name.empty() || !it->second.node) return;
    eng::Node* node = it->second.node.get();
    eng::Timeline* timeline = eng::EffectLoader::timelineOf(node);
    if (!timeline) return;
    node->setVisible(true);
    const AnimationInfo info = it->second;
    if (!info.loop) {
        // The rest of the chain holds its nodes weakly: a node gone from the scene ends the chain.
        eng::WeakPtr<eng::Node> self(info.node);
        auto next = std::make_shared<AnimMap>();
        // The later entries are split into clip data without nodes and weak nodes under the same
        // keys, which is why at(k) below finds every key.
        for (auto j = std::next(it); j != map.end(); ++j)
            (*next)[j->first] = AnimationInfo{nullptr, j->second.name, j->second.loop};
        std::map<int, eng::WeakPtr<eng::Node>> weakNodes;
        for (auto j = std::next(it); j != map.end(); ++j)
            weakNodes[j->first] = eng::WeakPtr<eng::Node>(j->second.node);
        timeline->setAnimationEndCallback(info.name, [self, next, weakNodes, i] {
            // Entries whose nodes still live get strong pointers again. A lost node leaves a gap
            // in the indices, and the chain ends when it reaches it.
            AnimMap live;
            for (const auto& [k, info2] : *next)
                if (auto n = weakNodes.at(k).lock()) live[k] = AnimationInfo{n, info2.name, info2.loop};
            if (auto n = self.lock()) n->removeFromParent(true);
            playSkillArmOnUser(std::move(live), i + 1);
        });
    }
    timeline->play(info.name, info.loop);
}

void SkillClient::playSkillArmOnUserTemp(std::function<AnimMap*()> source, int i) {
    // The map is fetched anew instead of being captured, so clearing it takes effect at the next
    // step; the clip under way still ends and removes its node. Played entries are not erased
    // here, so the owner's map holds their nodes until it lets go.
    AnimMap* map = source ? source() : nullptr;
    if (!map || map->empty()) return;
    auto it = map->find(i);
    if (it == map->end() || !it->second.node) return;
    eng::Node* node = it->second.node.get();
    eng::Timeline* timeline = eng::EffectLoader::timelineOf(node);
    if (!timeline) return;
    node->setVisible(true);
    const std::string name = it->second.name;
    const bool loop = it->second.loop;
    if (!loop) {
        eng::WeakPtr<eng::Node> self(it->second.node);
        timeline->setAnimationEndCallback(name, [self, source, i] {
            if (auto n = self.lock()) n->removeFromParent(true);
            playSkillArmOnUserTemp(source, i + 1);
        });
    }
    timeline->play(name, loop);
}

namespace {
using WeakArmatures = std::map<int, eng::WeakPtr<eng::Armature>>;
WeakArmatures weakly(const SkillClient::ArmatureMap& map) {
    WeakArmatures out;
    for (const auto& [i, a] : map)
        out[i] = eng::WeakPtr<eng::Armature>(a);
    return out;
}
SkillClient::ArmatureMap strongly(const WeakArmatures& map) {
    SkillClient::ArmatureMap out;
    // Armatures that are gone are left out, so a chain that looks for their index ends there.
    for (const auto& [i, a] : map)
        if (auto s = a.lock()) out[i] = s;
    return out;
}
void removeWhenDone(eng::Armature* armature, bool remove, std::function<void()> then) {
    armature->getAnimation()->setMovementEventCallFunc(
        [remove, then](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            // Every event other than Start counts as the end, so a repeating movement would also
            // trigger this. With remove false the armature stays in the scene and just the
            // follow-up runs.
            if (type == eng::MovementEventType::Start) return;
            if (remove && a->getParent()) a->removeFromParent(true);
            if (then) then();
        });
}
} // namespace

void SkillClient::onPlayAnimateWithSequence(ArmatureMap map, int j, bool remove) {
    auto it = map.find(j);
    if (it == map.end() || !it->second) return;
    // The map contains armature j itself. A strong copy in j's own callback would form a cycle and
    // keep the armature alive for good.
    const WeakArmatures rest = weakly(map);
    removeWhenDone(it->second.get(), remove,
                   [rest, j, remove] { onPlayAnimateWithSequence(strongly(rest), j + 1, remove); });
    it->second->getAnimation()->playWithIndex(0);
}

void SkillClient::onUseSkillPlayAnimateWithSequence(ArmatureMap map, int i, bool remove) {
    auto it = map.find(i);
    if (it == map.end() || !it->second) return;
    eng::Armature* first = it->second.get();
    first->getAnimation()->playWithIndex(0);
    removeWhenDone(first, remove, nullptr);
    const WeakArmatures rest = weakly(map);
    // For i = 0: armature 0 starts at once and rises, armature 1 starts at 0.5 s while 0 fades,
    // and armature 2 waits for the end of 1. From there on each one waits for the one before it.
    first->runAction(eng::Sequence::create(
        {eng::MoveBy::create(kRiseTime, {0, kRise}), eng::Call::create([rest, i, remove] {
             ArmatureMap live = strongly(rest);
             auto next = live.find(i + 1);
             if (next == live.end()) return;
             removeWhenDone(next->second.get(), remove,
                            [rest, i, remove] { onPlayAnimateWithSequence(strongly(rest), i + 2, remove); });
             next->second->getAnimation()->playWithIndex(0);
         }),
         eng::Parallel::create(
             {eng::MoveBy::create(kFadeTime, {0, kRiseMore}), eng::FadeTo::create(kFadeTime, 0)})}));
}

std::vector<Controller*> SkillClient::opponents() const {
    UserControlerManager* users = battleUsers();
    // The side is read from the uid itself, so this works even when the user's body is gone. Any
    // other team has no opponents and gets an empty list.
    const int team = ElementsUidMaker::teamOfUid(_uid);
    if (!users) return {};
    if (team == TeamSelf || team == TeamFriend) return users->getEnemys();
    if (team == TeamEnemy || team == TeamCapturable) return users->getFriends();
    return {};
}

Controller* SkillClient::nearestOpponent() const {
    RigidBody* self = anyBody(_uid);
    if (!self) return nullptr;
    Controller* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Controller* c : opponents()) {
        RigidBody* body = c && c->getRigidCtrl() ? c->getRigidCtrl()->getRigid() : nullptr;
        if (!body) continue;
        const float d = body->getPosition().distance(self->getPosition());
        // With a strict comparison the earlier of two equals wins: distances 120, 80, 80 pick the
        // second. Opponents without a body are skipped, and null comes back when none is left.
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}
