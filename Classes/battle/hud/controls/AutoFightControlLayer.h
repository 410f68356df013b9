#pragma once
// The auto-fight switch of a PvE battle, top left: a tap hands the player's hero to the computer or takes
// it back. The state lives in the own controller; the button only mirrors it.
#include "engine/scene/Scene.h"

#include "core/DataChangeNotification.h"

namespace eng {
class Timeline;
class Touch;
} // namespace eng

class AutoFightControlLayer : public eng::Layer {
public:
    static constexpr const char* kLayout = "battle/animation/tx_ziDongZhanDou.csb";
    static constexpr const char* kOnClip = "animation_ziDongZhanDouA";
    static constexpr const char* kOffClip = "animation_ziDongZhanDouB";
    static constexpr int kTag = 44520;
    static constexpr const char* kName = "autoFight";
    static constexpr int kSceneZ = 10;
    static constexpr int kReportAfterSeconds = 2;

    static eng::Ptr<AutoFightControlLayer> create();
    ~AutoFightControlLayer() override;
    bool init() override;

    void startAction() { setVisible(true); }
    void stopAction() { setVisible(false); }
    void timeCnt(float dt);
    bool onBtTouchBegan(eng::Touch& touch);
    eng::Node* getButton() const { return _node.get(); }
    bool isAutoFight() const;

    // The words under the plaque after a switch, or null.
    eng::Node* getSaid() const { return _said.get(); }

private:
    void showState(bool on);
    void say(bool on);

    eng::Ptr<eng::Node> _node;
    eng::Timeline* _timeline = nullptr;
    eng::Ptr<eng::Node> _said; // what the last switch did, said under the plaque for a moment
    int _seconds = 0;
    bool _counting = false;
    DataChangeListener _events;
};
