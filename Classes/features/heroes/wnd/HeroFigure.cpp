/*
 * Loads the texture for a hero's shape, sets it by the anchor the hero tables give for that same
 * shape, and has his expression shown by his state.
 */
#include "features/heroes/wnd/HeroFigure.h"

#include <algorithm>

#include "cscommon/hero/BattleHeroTables.h"
#include "data/model/WuJiangInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/ImageView.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"

void HeroFigure::show(const WuJiangInfo& hero) {
    if (!_image) return;
    // A shape of 0 or less counts as 1, for the texture and the anchor alike.
    const int shape = std::max(1, hero.shape);
    _image->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroShapeSpriteName(hero.id, shape)));
    const auto anchor = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(hero.id, shape);
    if (!_placed) {
        _placed = true;
        // The place is read once, before an anchor is set, and later heroes are put back on it.
        _at = _image->getPosition();
        _image->setVisible(false);
        // The delayed call holds the picture weakly and copies the anchor and place, as the page
        // may be gone when it runs.
        eng::WeakPtr<eng::ImageView> figure(_image);
        const eng::Vec2 at = _at;
        _image->runAction(
            eng::Sequence::create({eng::Delay::create(kFirstDelay), eng::Call::create([figure, anchor, at] {
                                       if (eng::ImageView* f = figure.get()) {
                                           f->setAnchorPoint({anchor.first, anchor.second});
                                           f->setPosition(at);
                                           f->setVisible(true);
                                       }
                                   })}));
    } else {
        _image->setAnchorPoint({anchor.first, anchor.second});
        _image->setPosition(_at);
    }
    UICommonInterface::heroExpressionShow(_image, true, hero.id, hero.state);
}
