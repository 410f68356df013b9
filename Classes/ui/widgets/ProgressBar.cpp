/*
 * Stacks a background, a frame and a fill into one bar node, with the fill added last and so drawn
 * on top. Only the fill is required; the other two are skipped when their files are absent.
 */
#include "ui/widgets/ProgressBar.h"

#include "engine/files/FileUtils.h"
#include "engine/scene/Sprite.h"

eng::Ptr<ProgressBar> ProgressBar::createWithImageName(const std::string& background,
                                                       const std::string& frame, const std::string& bar) {
    eng::Ptr<ProgressBar> node(new ProgressBar);
    if (!node->initWithImageName(background, frame, bar)) return nullptr;
    return node;
}

bool ProgressBar::initWithImageName(const std::string& background, const std::string& frame,
                                    const std::string& bar) {
    if (!eng::Node::init()) return false;
    eng::Size size;
    const auto* files = eng::FileUtils::getInstance();
    if (files->isFileExist(background)) {
        _background = eng::Sprite::create(background);
        if (_background) {
            addChild(_background);
            size = _background->getContentSize();
        }
    }
    if (files->isFileExist(frame)) {
        if (eng::Ptr<eng::Sprite> edge = eng::Sprite::create(frame)) {
            addChild(edge);
            const eng::Size s = edge->getContentSize();
            // The frame sets the size only if it is larger both ways: a 210 x 18 frame on a 200 x
            // 20 background leaves 200 x 20.
            if (s.width > size.width && s.height > size.height) size = s;
        }
    }
    eng::Ptr<eng::Sprite> fill = eng::Sprite::create(bar);
    if (!fill) return false;
    _bar = eng::ProgressTimer::create(fill);
    if (!_bar) return false;
    _bar->setType(eng::ProgressTimer::Type::Bar);
    addChild(_bar);
    setContentSize(size);
    // Lets a fade of the whole node reach its pictures.
    setCascadeOpacityEnabled(true);
    return true;
}
