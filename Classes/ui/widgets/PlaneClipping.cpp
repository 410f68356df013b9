/*
 * Shows a content picture with holes in it, where the holes are the stencil picture and any covers
 * added later. All of these sit under one holder node that serves as the stencil, so adding or
 * removing a cover there changes the cut-out area.
 */
#include "ui/widgets/PlaneClipping.h"

#include <algorithm>

namespace {
constexpr float kStencilAlpha = 0.5f;
}

eng::Ptr<PlaneClipping> PlaneClipping::create() {
    return eng::Ptr<PlaneClipping>(new PlaneClipping);
}

eng::Ptr<PlaneClipping> PlaneClipping::createWithModuleName(const std::string& stencil,
                                                            const std::string& content) {
    eng::Ptr<PlaneClipping> clip = create();
    if (!clip->initWithModuleName(stencil, content)) return nullptr;
    return clip;
}

bool PlaneClipping::initWithModuleName(const std::string& stencil, const std::string& content) {
    setPosition(0, 0);
    // Inverted, the content is drawn where the stencil is not; the threshold leaves stencil pixels
    // of low alpha out of the cut.
    setInverted(true);
    setAlphaThreshold(kStencilAlpha);
    _stencilHolder = eng::Node::create();
    _contentHolder = eng::Node::create();
    _stencilSprite = eng::Sprite::create(stencil);
    if (!_stencilHolder || !_contentHolder || !_stencilSprite) return false;
    setStencil(_stencilHolder);
    addChild(_stencilHolder);
    _stencilSprite->setPosition(0, 0);
    // The order -1 keeps the stencil picture below the covers, which are added at the default
    // order.
    _stencilHolder->addChild(_stencilSprite, -1);
    // A content picture that cannot be created is left out without failing; the stencil picture is
    // required.
    if (eng::Ptr<eng::Sprite> picture = eng::Sprite::create(content)) _contentHolder->addChild(picture);
    addChild(_contentHolder);
    return true;
}

// The clip keeps ownership of the returned sprite. Null comes back if the picture cannot be
// created or the clip came from plain create(), which makes no holder.
eng::Sprite* PlaneClipping::addCover(const std::string& picture, eng::Vec2 position, float scale) {
    eng::Ptr<eng::Sprite> cover = eng::Sprite::create(picture);
    if (!cover || !_stencilHolder) return nullptr;
    cover->setScale(scale);
    cover->setPosition(position);
    _stencilHolder->addChild(cover);
    _covers.push_back(cover);
    return cover.get();
}

void PlaneClipping::removeCover(eng::Vec2 position) {
    // The match is exact and uses the cover's present position, so a cover moved since it was
    // added is found only at its new place.
    const auto it = std::find_if(_covers.begin(), _covers.end(),
                                 [position](const auto& cover) { return cover->getPosition() == position; });
    if (it == _covers.end()) return;
    (*it)->removeFromParent();
    _covers.erase(it);
}
