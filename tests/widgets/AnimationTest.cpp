/*
 * Writes two small effect files to a temporary folder and plays them frame by frame, checking
 * which frames show and which callbacks fire. One effect is a timeline, run as an action on a
 * loaded node; the other is an armature, whose data has to be registered with the manager before
 * one can be created by name. Callbacks append to a log or raise a counter, so the tests compare
 * order and number as well as final positions. Expected values come from the keys and clip ranges
 * in the two layouts, so a change there moves the numbers below.
 */
#include "WidgetFixture.h"

#include "engine/anim/EffectLoader.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"

#include <filesystem>
#include <fstream>

using namespace eng;

namespace {

// 40 frames a second: one frame of the fixture is one frame of the effect.
const char* const Banner = R"(<layout version="1" kind="timeline" width="200" height="100">
  <node type="Node" name="root" w="200" h="100" ax="0" ay="0">
    <node type="Sprite" name="flag" x="0" y="50" image="red.png"/>
  </node>
  <timeline fps="40" frames="60">
    <anim name="open" from="0" to="10" loop="0"/>
    <anim name="idle" from="20" to="23" loop="1"/>
    <anim name="tail" from="50" to="55" loop="0"/>
    <track node="root/flag" prop="x"><key f="0" v="0"/><key f="10" v="100"/><key f="20" v="100"/><key f="23" v="130"/></track>
    <track node="root/flag" prop="opacity"><key f="0" v="0" ease="out"/><key f="10" v="255"/></track>
    <event f="5" name="half"/>
  </timeline>
</layout>)";

// Movements are numbered in file order: burst is index 0 and glow index 1. The hit event at frame
// 3 lies inside burst alone, so glow never passes it.
const char* const Boom = R"(<layout version="1" kind="armature" width="120" height="80">
  <node type="Node" name="root" w="120" h="80">
    <node type="Sprite" name="spark" x="60" y="40" image="green.png"/>
  </node>
  <timeline fps="40" frames="12">
    <anim name="burst" from="0" to="5" loop="0"/>
    <anim name="glow" from="6" to="11" loop="1"/>
    <track node="root/spark" prop="scale"><key f="0" v="0"/><key f="5" v="2"/></track>
    <event f="3" name="hit"/>
  </timeline>
</layout>)";

class AnimationTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        dir = (std::filesystem::temp_directory_path() / ("kv-anim-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir + "/fx");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the first load reads it.
        std::ofstream(dir + "/fx/tx_banner.csb") << Banner;
        std::ofstream(dir + "/fx/tx_boom.csb") << Boom;
        FileUtils::getInstance()->reset(dir);
    }
    void TearDown() override {
        // Both caches are shared by the whole process; what one test loaded would otherwise still
        // be there for the next.
        TimelineCache::get().clear();
        ArmatureDataManager::get().clear();
        std::filesystem::remove_all(dir);
        WidgetTest::TearDown();
    }
    // The banner's node and its running timeline.
    std::pair<Ptr<Node>, Timeline*> banner() {
        // The same file is read twice, once for the nodes and once for the timeline, and runAction
        // joins the two. The returned Timeline pointer owns nothing: it is good only while the
        // node keeps the action.
        Ptr<Node> node = LayoutLoader::load("fx/tx_banner.csb");
        Ptr<Timeline> timeline = Timeline::create("fx/tx_banner.csb");
        EXPECT_TRUE(node && timeline);
        timeline->setTag(10);
        node->runAction(timeline);
        scene->addChild(node);
        return {node, timeline.get()};
    }
    // The loaded node is a holder around the file's own root, hence two steps down to the flag.
    static Node* flag(Node* node) { return node->getChildByName("root")->getChildByName("flag"); }
    std::string dir;
};

TEST_F(AnimationTest, ClipsPlayOnceOrLoopAndEndCallbacksMayChainOrRemove) {
    auto [node, timeline] = banner();
    frames(5);
    EXPECT_EQ(flag(node.get())->getPositionX(), 0) << "not played: still";
    EXPECT_EQ(node->getActionByTag(10), timeline);

    std::vector<std::string> log;
    // The callback keeps its own copy of the pointer and starts idle from inside the end of open,
    // so play has to work while the timeline is reporting.
    timeline->setAnimationEndCallback("open", [&, t = timeline] {
        log.push_back("open");
        t->play("idle", true);
    });
    timeline->setAnimationEndCallback("idle", [&] { log.push_back("idle"); });
    timeline->setFrameEventCallFunc(
        [&](const std::string& e, int f) { log.push_back(e + std::to_string(f)); });
    EXPECT_TRUE(timeline->play("open", false));
    // An unknown clip is refused and leaves open running, as the log below shows.
    EXPECT_FALSE(timeline->play("nothing", false));
    EXPECT_TRUE(log.empty()) << "nothing fires inside play";
    frames(10); // frame 0 shows at once, frame 10 ten frames later
    EXPECT_EQ(log, (std::vector<std::string>{"half5", "open"}));
    EXPECT_EQ(flag(node.get())->getOpacity(), 255);
    EXPECT_EQ(timeline->getCurrentFrame(), 20) << "the end callback started the next clip";
    // Frame 20 already shows, so three frames reach 23, one wraps to 20 and three more reach 23:
    // seven frames, two ends.
    frames(7); // 20..23, again from 20 one frame later, 23 again
    EXPECT_EQ(std::count(log.begin(), log.end(), "idle"), 2);
    EXPECT_FLOAT_EQ(flag(node.get())->getPositionX(), 130);

    // An end callback that removes its own node.
    timeline->setAnimationEndCallback("idle", [n = node.get()] { n->removeFromParent(); });
    // With the test's own pointer dropped, the scene's is the last, so the removal inside the
    // callback destroys the node. The next end of idle comes four frames on, within the six run
    // here.
    WeakPtr<Node> watch(node.get());
    node.reset();
    frames(6);
    EXPECT_TRUE(watch.expired());
}

TEST_F(AnimationTest, RangesPausesSpeedsAndSkippedFrames) {
    auto [node, timeline] = banner();
    int tailEnds = 0, frame55 = 0, lastFrames = 0;
    timeline->setAnimationEndCallback("tail", [&] { ++tailEnds; });
    timeline->addFrameEndCallFunc(55, "k", [&] { ++frame55; });
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    // The range starts at 0 and runs across all three clips to frame 55, which is also the last
    // frame of tail. Five seconds at 40 frames a second are 200 frames, far past that end.
    timeline->gotoFrameAndPlay(0, 55, false);
    Director::get().runFrame(0.025f);
    Director::get().runFrame(5.0f); // one long step: frame 55 is passed over, and fires once
    frames(3);
    EXPECT_EQ(frame55, 1);
    EXPECT_EQ(tailEnds, 1) << "a range that reaches a clip's last frame ends that clip";
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FALSE(timeline->isPlaying());

    timeline->setTimeSpeed(2);
    timeline->play("open", false);
    frames(3);
    timeline->pause();
    int at = timeline->getCurrentFrame();
    EXPECT_EQ(at, 6) << "two frames a frame";
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), at);
    // Resuming goes on from the held frame at the same double speed: 6, then 8.
    timeline->resume();
    frames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), at + 2);

    // Dropping the cached file (and one never loaded) leaves live timelines working.
    TimelineCache::get().remove("fx/tx_banner.csb");
    TimelineCache::get().remove("fx/never.csb");
    // Twelve frames cover the ten of open at single or double speed; it stops on frame 10, where x
    // is keyed to 100.
    timeline->play("open", false);
    frames(12);
    EXPECT_FLOAT_EQ(flag(node.get())->getPositionX(), 100);
    EXPECT_FALSE(Timeline::create("fx/none.csb"));
}

TEST_F(AnimationTest, ArmaturesPlayMovementsWithEventsAndOutliveTheirData) {
    auto& data = ArmatureDataManager::get();
    EXPECT_FALSE(data.addArmatureFileInfo("fx/tx_banner.csb")) << "a timeline file adds nothing";
    EXPECT_FALSE(data.hasArmatureData("tx_banner"));
    // The armature goes by the file's name without folder or extension: fx/tx_boom.csb gives
    // tx_boom.
    ASSERT_TRUE(data.addArmatureFileInfo("fx/tx_boom.csb"));
    EXPECT_TRUE(data.addArmatureFileInfo("fx/tx_boom.csb")) << "adding again is harmless";
    EXPECT_FALSE(Armature::create("tx_none"));
    Ptr<Armature> boom = Armature::create("tx_boom");
    ASSERT_TRUE(boom);
    EXPECT_EQ(boom->getContentSize(), (Size{120, 80}));
    scene->addChild(boom);
    ArmatureAnimation* anim = boom->getAnimation();
    EXPECT_EQ(anim->getMovementCount(), 2);

    std::vector<std::string> log;
    // Each entry is the movement's name and the event's number: 0 when it starts, 1 when it
    // completes, 2 at each end of a loop.
    auto logger = [&](Armature*, MovementEventType t, const std::string& m) {
        log.push_back(m + std::to_string(int(t)));
    };
    anim->playWithIndex(0);
    anim->setMovementEventCallFunc(logger);
    EXPECT_TRUE(log.empty()) << "start came before the callback was set";
    anim->setFrameEventCallFunc([&](Armature*, const std::string& e, int) { log.push_back(e); });
    frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"hit", "burst1"}));
    EXPECT_FALSE(anim->isPlaying());

    log.clear();
    // Unlike a timeline's play, this one reports its start before it returns.
    anim->play("glow"); // authored loop
    EXPECT_EQ(log, (std::vector<std::string>{"glow0"}));
    data.removeArmatureFileInfo("fx/tx_boom.csb");
    EXPECT_FALSE(Armature::create("tx_boom"));
    // Twelve effect frames pass in the six run here. Glow's last frame comes after five of them
    // and again six later.
    anim->setSpeedScale(2);
    frames(6); // two loops of six frames at double speed
    EXPECT_EQ(std::count(log.begin(), log.end(), "glow2"), 2);

    // A new callback replaces the old; a callback may remove its armature.
    int replaced = 0;
    anim->setMovementEventCallFunc([&](Armature* a, MovementEventType t, const std::string&) {
        ++replaced;
        if (t == MovementEventType::Complete) a->removeFromParent();
    });
    anim->playWithIndex(0, -1, 0);
    // The two calls counted are the start, reported inside playWithIndex, and the completion,
    // which removes the armature. The animation belongs to it, so anim must not be used after
    // these frames.
    WeakPtr<Armature> watch(boom.get());
    boom.reset();
    frames(8);
    EXPECT_EQ(replaced, 2);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(std::count(log.begin(), log.end(), "glow2"), 2) << "the old callback heard nothing more";
}

TEST_F(AnimationTest, OneLoaderGivesArmatureOrTimelineNodeAndCopiesLeaveEffectsOut) {
    Ptr<Node> boom = EffectLoader::load("fx/tx_boom.csb");
    EXPECT_TRUE(dynamic_cast<Armature*>(boom.get()));
    Ptr<Node> banner = EffectLoader::load("fx/tx_banner.csb");
    ASSERT_TRUE(banner);
    Timeline* timeline = EffectLoader::timelineOf(banner.get());
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->hasAnimation("idle"));
    EXPECT_EQ(banner->getContentSize(), (Size{200, 100}));
    // The banner's file anchors its root at 0, 0, yet the loaded effect has the armature's anchor:
    // the loader, not the file, decides it.
    EXPECT_EQ(banner->getAnchorPoint(), boom->getAnchorPoint()) << "both kinds sit on their middle";
    EXPECT_FALSE(EffectLoader::load("fx/none.csb"));

    auto image = ImageView::create("red.png");
    image->setName("Image_2");
    image->addChild(banner);
    image->addChild(boom);
    auto mark = ImageView::create("green.png");
    mark->setName("mark");
    image->addChild(mark);
    // Of three children only the plain picture is copied; the timeline node and the armature are
    // left out.
    Ptr<Widget> copy = image->clone();
    EXPECT_EQ(copy->getChildrenCount(), 1u);
    EXPECT_NE(copy->getChildByName("mark"), nullptr);
}

} // namespace
