/*
 * Fills the window once in init and leaves the rest to the banner's timeline: the first clip runs
 * once, and its end starts the looping clip and lights the stars. Only the guided battle puts in
 * the praise text and the fighter's picture, and only it sends a notification on closing. For
 * another chapter type the layout's own text and picture stay.
 */
#include "features/pve/result/PlayGuidesOfGain.h"

#include <string>

#include "battle/stats/PveBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"
#include "ui/UIText.h"

namespace {
constexpr int kPraiseText = 10024;
constexpr const char* kFallbackHero = "zhangChunHua1.png"; // the guide girl, when the hero has no picture
// Shares of the window's height: on a screen 1000 high the banner stands at 700 and the stars at
// 800.
constexpr float kBannerHeight = 0.7f, kStarHeight = 0.8f;
constexpr int kBannerZ = 50000;
} // namespace

PlayGuidesOfGain::PlayGuidesOfGain(int chapterType) : WndBase(kLayout), _chapterType(chapterType) {}

bool PlayGuidesOfGain::init() {
    _close = find<eng::Button>("Button_2");
    _hero = find<eng::ImageView>("Image_14");
    _caption = find<eng::Text>("Text_18");
    listen(_close);
    if (_chapterType == kGuidedBattle) {
        _caption->setString(uitext::get(kPraiseText));
        std::string picture = PveBattleStatistics::getInstance()->getHeroId() + "1.png";
        GameTools::checkSpriteName(picture);
        // checkSpriteName can change the name in place, so this comparison has to follow it.
        if (picture == GameTools::kMissingPicture) picture = kFallbackHero;
        _hero->loadTexture(picture);
    }
    showWinAnm();
    return true;
}

void PlayGuidesOfGain::showWinAnm() {
    const eng::Size size = eng::Director::get().getWinSize();
    eng::Ptr<eng::Node> banner = eng::EffectLoader::load("tx_chengGongTongGuan.csb");
    eng::Timeline* timeline = banner ? eng::EffectLoader::timelineOf(banner.get()) : nullptr;
    // The stars are lit from the banner's end callback, so without the banner none appear.
    if (!timeline) return;
    banner->setPosition(size.width / 2, size.height * kBannerHeight);
    addChild(banner, kBannerZ);
    timeline->play("animation_chengGongTongGuan1", false);
    // The callback holds the window weakly and does nothing once the window is gone.
    eng::WeakPtr<PlayGuidesOfGain> self(this);
    timeline->setAnimationEndCallback("animation_chengGongTongGuan1", [self, timeline] {
        PlayGuidesOfGain* window = self.get();
        if (!window) return;
        timeline->play("animation_chengGongTongGuan2", true);
        // A tutorial battle is always won with all three stars.
        const eng::Size win = eng::Director::get().getWinSize();
        window->_stars.show(window, win.width / 2, win.height * kStarHeight, WinStars::kMaxStars);
    });
}

void PlayGuidesOfGain::onTouchEnded(eng::Widget* widget) {
    if (widget != _close) return;
    close(true);
    if (_chapterType == kGuidedBattle)
        DataChangeNotification::getInstance()->notification(DataChange::PveGuidePlayed);
}
