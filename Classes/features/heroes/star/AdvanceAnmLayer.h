#pragma once
// The celebration of a star advance, over the whole screen. In its rich form (the hero star page) the
// hero's old picture swings in and swallows the soul stone and four pieces of equipment flying at it,
// the new picture rises out of a glow and then the star row lights star by star; in its plain form (the
// horse advance) only the picture, the bursts and the stars. A tap ends it at any moment. One layer
// serves many runs: the owner adds it once and keeps it hidden between them.
//
//     _anim->show(newPicture, rowLength, stars, AdvanceAnmLayer::kRich, pictures, newAnchor, oldAnchor,
//                 [this] { onAnimationDone(); });

#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Armature;
class ImageView;
class Node;
class TouchListener;
} // namespace eng

class AdvanceAnmLayer : public eng::ColorLayer {
public:
    static constexpr int kRich = 1;
    static constexpr int kSlots = 5;
    static constexpr unsigned char kDim = 200;
    static constexpr float kStarScale = 1.2f;
    static constexpr float kItemScale = 1.5f;
    static constexpr float kDoneDelay = 1.5f;
    static constexpr const char* kGlowFile = "tx_shengXingQianBeiHouGuangQuan.csb";

    static eng::Ptr<AdvanceAnmLayer> create();
    bool init() override;

    // Plays one run. The rich form (mode kRich) takes, in `pictures`, four equipment picture stems, the
    // soul stone's picture, the old and the new hero picture; anchorNew anchors the new picture and
    // anchorOld the old one. Any other mode shows `picture` at anchorNew. `done` is called once, at the end.
    void show(const std::string& picture, int rowLength, int stars, int mode,
              const std::vector<std::string>& pictures, eng::Vec2 anchorNew, eng::Vec2 anchorOld,
              std::function<void()> done);
    // Ends the run at once (also any tap): everything hidden, the played flag set, the callback called.
    void onDone();
    void setVisible(bool visible) override;

    // Set by every run's end; the star page polls it to count its values up once the show is over.
    static void setIsPlayed(bool played) { _isPlayedArm = played; }
    static bool getIsPlayed() { return _isPlayedArm; }

    // --- for tests
    eng::Vec2 slotPosition(int slot) const;
    bool slotLit(int slot) const;
    bool slotShown(int slot) const;
    eng::ImageView* oldPicture() const { return _old; }
    eng::ImageView* newPicture() const { return _new; }
    eng::Node* glow() const { return _glow.get(); }
    eng::Armature* armatureA() const { return _a; }
    eng::Armature* armatureB() const { return _b; }
    eng::Armature* starArmature(int slot) const {
        return slot >= 0 && slot < kSlots ? _starArm[slot] : nullptr;
    }

private:
    void correctStarPos(int rowLength);
    void flyItems();
    void reveal();
    void armatureStage();
    void lightRow();
    void lightStar(int slot);

    static inline bool _isPlayedArm = false;

    eng::TouchListener* _touches = nullptr;
    eng::Armature* _a = nullptr;
    eng::Armature* _b = nullptr;
    eng::Armature* _y = nullptr;
    eng::ImageView* _starBg[kSlots] = {};
    eng::Armature* _starArm[kSlots] = {};
    float _slotStep = 0;
    eng::ImageView* _picture = nullptr;
    eng::ImageView* _old = nullptr;
    eng::ImageView* _new = nullptr;
    eng::Ptr<eng::Node> _glow;
    std::vector<std::string> _pictures;
    int _rowLength = 0;
    int _stars = 0;
    std::string _pictureName;
    std::function<void()> _done;
};
