// The marquee's turns (for ever, a set number of passes, a rich text cutting in once) and the
// notices' colour markup.
#include "core/notice/KVScollLabel.h"
#include "core/notice/noticeDataInteract.h"
#include "data/GoodsBaseData.h"
#include "engine/text/RichText.h"
#include "ui/UiFixture.h"

namespace {

class Marquee : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GoodsBaseData::destroy(); // no announcements: the texts are the test's own
        marquee = KVScollLabel::create();
        ASSERT_NE(marquee, nullptr);
        scene->addChild(KVScollLabel::_instance);
    }
    void TearDown() override {
        KVScollLabel::destroy();
        UiFixture::TearDown();
    }
    int add(const char* text, float seconds, int times = KVScollLabel::kForever) {
        return marquee->addText(text, "Arial", 28, {0, 0, 0, 255}, seconds, times);
    }
    // The ids whose texts are on the move at each of the given moments (seconds from now).
    std::vector<int> turns(std::initializer_list<float> moments) {
        std::vector<int> out;
        float now = 0;
        for (float at : moments) {
            seconds(at - now);
            now = at;
            out.push_back(marquee->cursor());
        }
        return out;
    }

    KVScollLabel* marquee = nullptr;
};

TEST_F(Marquee, TextsTakeTurnsForEverAndARichTextPlaysOnceBeforeTheNext) {
    EXPECT_EQ(add("", 15), -1);
    for (const char* text : {"First", "Second", "Third"})
        add(text, 15);
    marquee->startScoll();
    EXPECT_EQ(turns({7, 22}), (std::vector<int>{0, 1}));
    auto rich = eng::RichText::create();
    rich->pushRun({.text = "A notice"});
    marquee->addRichText(rich);
    // Text 1 ends its pass, the rich text plays for 15 s, then text 2, then round again.
    seconds(15);
    EXPECT_EQ(marquee->richQueued(), 1u);
    EXPECT_EQ(turns({15, 30, 45}), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(marquee->richQueued(), 0u);
    EXPECT_EQ(rich->getParent(), nullptr);
}

TEST_F(Marquee, ATextWithTwoPassesLeavesAndItsSuccessorIsPassedOverOnce) {
    add("Twice", 1, 2);
    add("One", 1);
    add("Two", 1);
    marquee->startScoll();
    // 0, 1, 2, 0 (its second pass), then 2 (1 is passed over once), then 1, 2, 1 ...
    EXPECT_EQ(turns({0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f}), (std::vector<int>{0, 1, 2, 0, 2, 1, 2}));
    EXPECT_EQ(marquee->textCount(), 2u);
}

TEST_F(Marquee, StoppingEndsThePassAndOnlyStartGoesOn) {
    add("First", 10);
    add("Second", 10);
    marquee->stopScoll(); // not running: nothing
    EXPECT_EQ(marquee->cursor(), 0);
    marquee->startScoll();
    seconds(3);
    marquee->stopScoll();
    EXPECT_EQ(marquee->cursor(), 1);
    seconds(20);
    EXPECT_EQ(marquee->cursor(), 1);
    EXPECT_FALSE(marquee->isRunning());
}

// The main screen narrows the strip after the texts exist: the first pass must still show at once.
TEST_F(Marquee, ANarrowedStripShowsItsTextFromTheFirstPass) {
    add("First", 10);
    marquee->setClippingRect({10, 0, 420, 48});
    marquee->startScoll();
    seconds(1);
    const eng::Node* label = marquee->getChildren().at(0)->getChildren().at(0).get();
    EXPECT_LT(label->getPositionX(), 430.0f);
}

TEST(NoticeMarkup, ColourRunsAndLength) {
    struct Case {
        const char* text;
        std::vector<eng::RichRun> runs;
        int length;
    };
    const Case cases[] = {
        {"<color '255,0,0'>Red</color> rest",
         {{.tag = 1, .color = {255, 0, 0}, .text = "Red"}, {.tag = 2, .color = {0, 0, 0}, .text = " rest"}},
         8},
        {"<color '300,10,10'>Hot</color>", {{.tag = 1, .color = {44, 10, 10}, .text = "Hot"}}, 3},
        {"plain", {{.tag = 1, .color = {0, 0, 0}, .text = "plain"}}, 5},
    };
    for (const Case& c : cases) {
        auto rich = eng::RichText::create();
        int length = 0;
        noticeDataInteract::setRichTextInfo(rich.get(), c.text, length);
        EXPECT_EQ(length, c.length) << c.text;
        ASSERT_EQ(rich->getRuns().size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const eng::RichRun& got = rich->getRuns()[i];
            EXPECT_EQ(got.tag, c.runs[i].tag) << c.text;
            EXPECT_EQ(got.color, c.runs[i].color) << c.text;
            EXPECT_EQ(got.text, c.runs[i].text) << c.text;
            EXPECT_EQ(got.font, "Arial");
            EXPECT_EQ(got.size, 24);
        }
    }
}

} // namespace
