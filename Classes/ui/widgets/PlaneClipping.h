#pragma once
// An inverted clip: a stencil picture cut out of a content picture, with cover pictures that can be
// added and removed. The pendulum aiming control uses it.

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

class PlaneClipping : public eng::ClippingNode {
public:
    static eng::Ptr<PlaneClipping> create();
    static eng::Ptr<PlaneClipping> createWithModuleName(const std::string& stencil,
                                                        const std::string& content);

    eng::Sprite* addCover(const std::string& picture, eng::Vec2 position, float scale);
    // The first cover at exactly that position.
    void removeCover(eng::Vec2 position);
    size_t coverCount() const { return _covers.size(); }

protected:
    virtual bool initWithModuleName(const std::string& stencil, const std::string& content);

private:
    eng::Ptr<eng::Node> _stencilHolder;
    eng::Ptr<eng::Node> _contentHolder;
    eng::Ptr<eng::Sprite> _stencilSprite;
    std::vector<eng::Ptr<eng::Sprite>> _covers;
};
