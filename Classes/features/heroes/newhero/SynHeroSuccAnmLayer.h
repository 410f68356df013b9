#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace eng {
class Armature;
class ImageView;
class TouchListener;
} // namespace eng

// The full-screen recruit animation of the tavern: a dark layer on which a burst of light (A) opens onto a
// turning ring (B) behind the recruited hero's picture, while sparks (C) fall in front. A touch anywhere
// ends it. The owner adds it once and shows it for each recruit; between recruits it is only hidden.
class SynHeroSuccAnmLayer : public eng::ColorLayer {
public:
    static constexpr unsigned char kDim = 150;
    static constexpr float kPictureScale = 1.5f;

    static eng::Ptr<SynHeroSuccAnmLayer> create();
    bool init() override;

    // The recruited hero's picture, shown with that anchor.
    void setTargetImg(const std::string& picture, eng::Vec2 anchor);
    // Starts the sequence: the burst and the sparks at once, the ring when the burst has played.
    void show();
    // Everything hidden and stopped, the layer too.
    void resetState();
    // The touch listener swallows touches only while the layer shows.
    void setVisible(bool visible) override;

    eng::Armature* burst() const { return _burst; }
    eng::Armature* ring() const { return _ring; }
    eng::Armature* sparks() const { return _sparks; }
    const std::string& targetPicture() const { return _targetPicture; }

private:
    eng::Armature* _burst = nullptr;  // A
    eng::Armature* _ring = nullptr;   // B
    eng::Armature* _sparks = nullptr; // C
    eng::ImageView* _target = nullptr;
    std::string _targetPicture;
    eng::TouchListener* _touches = nullptr;
};
