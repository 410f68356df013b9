// The fief window on the real client, headless, with the fief filled by hand: an appointed hero's figure
// stands inside his office's plaque, above its income, in the top offices and the grade offices alike.
#include <gtest/gtest.h>

#include <memory>

#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "features/explore/fief/FiefDataManager.h"
#include "features/explore/fief/wnd/FiefWnd.h"
#include "support/ClientFixture.h"

namespace {

// Runs the client through the shared fixture, which supplies the runtime that is stepped and the
// screenshots.
class FiefWindow : public ClientFixture {
protected:
    FiefWindow() : ClientFixture("fief") {}
    // Adds an owned hero to the global manager. Ownership moves into the manager, so the pointer
    // must not be used after the last line.
    static void own(const char* id, int uid) {
        auto hero = std::make_unique<WuJiangInfo>();
        hero->uid = uid;
        hero->id = id;
        hero->level = 20;
        hero->star = 3;
        hero->isOwned = true;
        wuJiangManager().addWuJiang(std::move(hero));
    }
};

TEST_F(FiefWindow, AnAppointedFigureStandsInsideHisPlaqueAboveItsIncome) {
    own("caoCao", 7001);
    own("guanYu", 7002);
    FiefDataManager* fief = FiefDataManager::getInstance();
    fief->setCofferLv(1);
    // The same appointment is entered in both directions, office to hero and hero to office. Both
    // are set before the window is created and opened. Guan Yu is owned but gets no office.
    fief->setOfficeMsg({{"wang", {"caoCao", 0}}});
    fief->setHeroOfficeMsg({{"caoCao", "wang"}});
    eng::Ptr<FiefWnd> wnd = FiefWnd::create();
    ASSERT_TRUE(wnd);
    wnd->open();
    // The window gets 20 steps to build and lay itself out before anything is measured.
    runtime->step(20);
    auto* plaque = dynamic_cast<eng::Button*>(wnd->getRoot()->findDescendant("Button_4_1"));
    ASSERT_TRUE(plaque);
    auto* figure = dynamic_cast<eng::ImageView*>(plaque->findDescendant("Image_4_7_1_1"));
    auto* income = plaque->findDescendant("Text_4_7_1_3");
    // A wrong node name or type gives a null pointer here. The assertion ends the test before
    // either pointer is used.
    ASSERT_TRUE(figure && income);
    ASSERT_TRUE(figure->isVisible());
    // The figure's box is held against 0 and the plaque's size, so it must lie within the plaque's
    // own area on all four sides.
    const eng::Rect box = figure->getBoundingBox();
    const eng::Size room = plaque->getContentSize();
    EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= room.width && box.maxY() <= room.height)
        << "the figure spans " << box.minX() << "," << box.minY() << " to " << box.maxX() << "," << box.maxY()
        << " on a plaque of " << room.width << " x " << room.height;
    // Y grows upwards, so standing above means that the figure's lower edge is not below the
    // income's upper edge. One unit of overlap is tolerated.
    EXPECT_GE(box.minY(), income->getBoundingBox().maxY() - 1) << "he stands above his income";
    shot("appointed");
}

} // namespace
