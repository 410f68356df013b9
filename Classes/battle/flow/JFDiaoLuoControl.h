#pragma once
// The purses and rations that fallen bandits drop in a bandit suppression battle ("diaoLuo": drops). A
// death of a scene enemy is reported to the server and its place queued; the server's drop replies are
// shown, in order, at the queued places: a shimmer and the goods' icon, which a tap picks up.

#include "core/Singleton.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <deque>
#include <string>

class JFDiaoLuoControl : public Singleton<JFDiaoLuoControl> {
public:
    static constexpr const char* kShimmerFile = "txdiaoLuoShanGuang.csb";
    static constexpr const char* kFallbackIcon = "cl_baiLuQian.png";
    static constexpr int kShimmerZ = 99999, kIconZ = 100000, kVanishZ = 100001;
    static constexpr float kPickSeconds = 1.0f;
    static constexpr float kPickRise = 150.0f;
    static constexpr int kPickBlinks = 3;

    static JFDiaoLuoControl* create();
    JFDiaoLuoControl() = default;
    ~JFDiaoLuoControl();

    bool registeFunc();
    void unrigisteFunc();
    void onElemDie(void* a, void* b, void* info);
    // A drop reply of the server: the uid of the goods granted for the oldest queued kill.
    void onDiaoLuo(int goodsUid);
    size_t pendingDrops() const { return _places.size(); }
    // The vanishing animation of a goods id.
    static std::string vanishAnimation(const std::string& goodsId);

private:
    std::deque<eng::Vec2> _places;
};
