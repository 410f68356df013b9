// The shared vocabulary put on real widgets: grade frames, star rows, money amounts, and the glows, rings
// and marks that replace or pile up on their targets.
#include "UiFixture.h"

#include "cscommon/hero/HeroTables.h"
#include "data/ClientContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/UICommonInterface.h"

#include <map>
#include <vector>

namespace {

class CommonInterface : public UiFixture {
protected:
    void TearDown() override {
        cscommon::csHeroCfg::destroy();
        UiFixture::TearDown();
    }
    static eng::Ptr<eng::ImageView> image(float size = 80) {
        auto view = eng::ImageView::create("ui/star.png");
        view->ignoreContentAdaptWithSize(false);
        view->setContentSize({size, size});
        return view;
    }
    static int childrenTagged(const eng::Node& node, int tag) {
        int n = 0;
        for (const auto& child : node.getChildren())
            n += child->getTag() == tag;
        return n;
    }
};

} // namespace

TEST_F(CommonInterface, GradeFramesStarsAndAmounts) {
    using UI = UICommonInterface;
    auto frame = image();
    auto button = eng::Button::create("ui/star.png");
    struct Case {
        int grade, goodsType;
        const char *onImage, *onButton;
    };
    const Case cases[] = {
        {0, 1, "xuiWPK1.png", "xxxxx.png"},
        {7, 2, "xuiWPK1.png", "xxxxx.png"},
        {4, 1, "xuiWPK4.png", "xuiWPK4.png"},
        {5, 3, "xxxxx.png", "ui/star.png"}, // a soul stone: empty on an image, the button keeps its own
    };
    for (const Case& c : cases) {
        button->loadTextureNormal("ui/star.png");
        frame->setVisible(false);
        UI::setImgBgOfGoods(c.grade, frame.get(), c.goodsType);
        UI::setBtnBgOfGoods(c.grade, button.get(), c.goodsType);
        EXPECT_EQ(frame->getTextureName(), c.onImage) << c.grade << "/" << c.goodsType;
        EXPECT_EQ(button->getNormalTextureName(), c.onButton) << c.grade << "/" << c.goodsType;
        EXPECT_TRUE(frame->isVisible());
    }
    auto mark = image();
    UI::setHsSymImg(mark.get(), 2);
    UI::setHsSymImg(mark.get(), 8); // no mark of its own: the picture stays
    EXPECT_EQ(mark->getTextureName(), "jgLVBS.png");

    // A grade-5 hero (shape at most 3, star at most 6): two stars fill three slots; seven fill none.
    auto& heroes = *cscommon::csHeroCfg::getInstance();
    ASSERT_TRUE(heroes.heroBase.initWithXMLFile(clientContent(), "hero/heroBase.xml"));
    ASSERT_TRUE(heroes.advance.initWithXMLFile(clientContent(), "hero/heroAdvanceCfg.xml"));
    std::vector<eng::Ptr<eng::ImageView>> stars;
    std::vector<eng::ImageView*> row;
    for (int i = 0; i < 6; ++i) {
        stars.push_back(image(40));
        scene->addChild(stars.back());
        row.push_back(stars.back().get());
    }
    UI::setStarImgsOfHero(row, 2, "liuBei", true, 400, 30, 0, 40);
    seconds(0.2f);
    std::vector<bool> shown;
    for (auto* star : row)
        shown.push_back(star->isVisible());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(row[1]->getTextureName(), "mjSXX.png");
    EXPECT_EQ(row[2]->getTextureName(), "mjKXX.png");
    // Three stars of 40 with gaps of 5 centred in 400: the first centre at 400/2 - 45 = 155.
    EXPECT_FLOAT_EQ(row[0]->getPositionX(), 155);
    EXPECT_FLOAT_EQ(row[2]->getPositionX(), 245);
    UI::setStarImgsOfHero(row, 7, "liuBei", false, 0, 0, 0, 0);
    for (auto* star : row)
        EXPECT_FALSE(star->isVisible());

    auto value = eng::Text::create("", "yanTiJian2.ttf", 24);
    auto unit = eng::Text::create("", "yanTiJian2.ttf", 24);
    const std::pair<float, const char*> amounts[] = {{99999, "99999"}, {100000, "10.0"}, {105990, "10.5"}};
    for (const auto& [amount, shownText] : amounts) {
        UI::setMoneyTextInfo(amount, value.get(), unit.get(), {});
        EXPECT_EQ(value->getString(), shownText);
        EXPECT_EQ(unit->isVisible(), amount >= 100000) << amount;
    }
}

TEST_F(CommonInterface, GlowsReplaceRedPointsStayAloneRingsPileUp) {
    using UI = UICommonInterface;
    auto money = image();
    scene->addChild(money);
    UI::moneyShow(money.get(), 1, 1);
    UI::moneyShow(money.get(), 4, 1); // no clip of its own: a still glow in place of the old one
    EXPECT_EQ(childrenTagged(*money, UI::kGlowTag), 1);
    UI::moneyShow(money.get(), 2, 1);
    EXPECT_EQ(childrenTagged(*money, UI::kGlowTag), 1);
    EXPECT_EQ(money->getTextureName(), "xxxxx.png"); // the copper clip carries its own coin
    EXPECT_FLOAT_EQ(money->getChildByTag(UI::kGlowTag)->getPositionY(), 80 * 0.46f);

    auto point = image();
    UI::playRedArm(point.get());
    UI::playRedArm(point.get());
    EXPECT_EQ(childrenTagged(*point, UI::kRedPointTag), 1);

    auto soulStone = image();
    UI::playAnimateOfGoodsBg(soulStone.get(), 3, 1);
    UI::playAnimateOfGoodsBg(soulStone.get(), 9, 1);
    EXPECT_EQ(childrenTagged(*soulStone, UI::kGoodsRingTag), 2);

    // The tap-here mark is replaced even when no gift flies.
    auto parent = eng::Node::create();
    scene->addChild(parent);
    UI::showGiftImgs({}, {720, 1280}, parent.get());
    eng::Node* first = parent->getChildByName(UI::kTapHereName);
    ASSERT_TRUE(first);
    eng::Ptr<eng::Node> keepFirst(first);
    auto gift = eng::Node::create();
    gift->setPosition(326, 90 + 150);
    parent->addChild(gift);
    UI::showGiftImgs({gift.get()}, {720, 1280}, parent.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NE(parent->getChildByName(UI::kTapHereName), nullptr);
    seconds(0.2f); // 150 points at 1500 a second
    EXPECT_EQ(gift->getParent(), nullptr);

    std::vector<eng::Ptr<eng::Node>> cells;
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(eng::Node::create());
        cells.back()->setContentSize({100, 100});
        cells.back()->setPositionY(50);
        nodes.push_back(cells.back().get());
    }
    std::map<eng::Node*, eng::Vec2> places{{nodes[2], {1, 1}}};
    UI::getTargetTempPos(nodes, places, {720, 1280});
    EXPECT_EQ(places[nodes[0]], eng::Vec2(165, 250));
    EXPECT_EQ(places[nodes[1]], eng::Vec2(295, 250));
    EXPECT_EQ(places[nodes[2]], eng::Vec2(1, 1)); // already placed: kept
    places.clear();
    UI::getTargetTempPos({nodes[0], nodes[1]}, places, {720, 1280});
    EXPECT_EQ(places[nodes[0]].x, 295);
}
