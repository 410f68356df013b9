// The blood bars of a real field are drawn in one pass just over the bodies, so that the figures and the
// bars' pictures do not take turns: a bar stands over the figures of heroes drawn after its own.
#include "BattleHudFixture.h"

#include "battle/elements/PlayersManager.h"
#include "battle/items/BarPass.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

class BarPassTest : public BattleHudTest {
protected:
    // The picture of the current frame, RGBA rows top-down.
    eng::Ptr<eng::Texture> picture(const std::string& name) {
        const std::string path = gallery() + "/battlehud.barpass-" + name + ".png";
        if (!runtime->screenshot(path)) return nullptr;
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        return eng::Texture::createFromEncoded(bytes);
    }
    // How many pixels of `box` (design points, y up) differ between two pictures of the screen.
    static int differing(eng::Texture& a, eng::Texture& b, const eng::Rect& box) {
        const int w = a.getWidth(), h = a.getHeight();
        const float sx = float(w) / 720, sy = float(h) / 1280;
        int count = 0;
        for (int y = std::max(0, int(std::ceil((1280 - box.maxY()) * sy)));
             y < std::min(h, int((1280 - box.minY()) * sy)); ++y)
            for (int x = std::max(0, int(std::ceil(box.minX() * sx))); x < std::min(w, int(box.maxX() * sx));
                 ++x) {
                const size_t at = (size_t(y) * size_t(w) + size_t(x)) * 4;
                count += std::memcmp(&a.pixels()[at], &b.pixels()[at], 4) != 0;
            }
        return count;
    }
    BarPass* pass() const {
        for (const auto& child : ground()->getChildren())
            if (auto* p = dynamic_cast<BarPass*>(child.get())) return p;
        return nullptr;
    }
    std::vector<eng::Node*> bodies() const {
        std::vector<eng::Node*> out;
        for (const auto& child : ground()->getChildren())
            if (child->getChildByTag(PlayersManager::kBloodBarTag)) out.push_back(child.get());
        return out;
    }
};

} // namespace

TEST_F(BarPassTest, BarsStandOverTheFiguresOfHeroesDrawnAfterTheirOwn) {
    // A row of heroes, and two in a column: the second's figure is drawn after the first's bar.
    def.players = {battletest::player(TeamSelf, "guanYu", 500, 520),
                   battletest::player(TeamCapturable, "caoCao1", 500, 700)};
    for (int i = 0; i < 8; ++i)
        def.players.push_back(battletest::player(TeamCapturable, i % 2 ? "zhangFei1" : "liuBei1",
                                                 220 + 140 * float(i), i % 2 ? 1000 : 1200));
    ASSERT_TRUE(enter());
    runtime->step(10);
    BarPass* barPass = pass();
    ASSERT_NE(barPass, nullptr);
    // The bodies in the order they are drawn; the hero on turn stands over the pass and draws his own.
    std::vector<eng::Node*> heroes = bodies();
    ASSERT_EQ(heroes.size(), def.players.size());
    std::erase_if(heroes, [&](eng::Node* b) { return b->getLocalZOrder() >= barPass->getLocalZOrder(); });
    ASSERT_GE(heroes.size(), 2u);

    // The first hero's bar on screen, and a solid block carried by the hero drawn after him over it.
    eng::Node* bar = heroes[0]->getChildByTag(PlayersManager::kBloodBarTag);
    const eng::Size size = bar->getContentSize();
    const eng::Vec2 low = bar->convertToWorldSpace({0, 0}),
                    high = bar->convertToWorldSpace({size.width, size.height});
    const eng::Rect box{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                        std::abs(high.y - low.y)};
    ASSERT_GT(box.size.width * box.size.height, 100);
    std::vector<uint8_t> magenta;
    for (int i = 0; i < 16 * 16; ++i)
        magenta.insert(magenta.end(), {255, 0, 255, 255});
    eng::Ptr<eng::Sprite> block =
        eng::Sprite::createWithTexture(eng::Texture::createFromPixels(16, 16, magenta));
    const eng::Vec2 centre =
        heroes[1]->convertToNodeSpace(box.origin + eng::Vec2{box.size.width / 2, box.size.height / 2});
    block->setPosition(centre);
    block->setScale(box.size.width * 2 / 16, box.size.height * 2 / 16);
    heroes[1]->addChild(block, -1);

    // With the pass the bar shows over the block; drawn in place, the block would hide it.
    runtime->step(1);
    const auto withBar = picture("with-bar");
    bar->setVisible(false);
    runtime->step(1);
    const auto withoutBar = picture("without-bar");
    bar->setVisible(true);
    ASSERT_TRUE(withBar && withoutBar);
    EXPECT_GT(differing(*withBar, *withoutBar, box), 200);

    barPass->setVisible(false);
    runtime->step(1);
    const auto inPlace = picture("in-place");
    ASSERT_TRUE(inPlace);
    EXPECT_EQ(differing(*inPlace, *withoutBar, box), 0);
}
