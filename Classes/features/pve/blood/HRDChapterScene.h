#pragma once
// The blood battle's scene: the hero choice, the tollgate list over it and the common top menu, whose back
// button steps from the list to the hero choice and from there home. One at a time: the scene an engine
// replacement released is built anew, from the player model, by the next getInstance.

#include "engine/scene/Scene.h"

class HRDSelectWnd;
class HRDChapterDetailWnd;
class GeneralMenuWnd;

class HRDChapterScene : public eng::Scene {
public:
    enum Front : int {
        ShowingHeroChoice = 0,
        ShowingTollgates = 1,
    };
    static constexpr int kSelectZ = 1;
    static constexpr int kDetailZ = 10;
    static constexpr int kMenuZ = 100;
    static constexpr float kFirstShowDelay = 0.2f;

    // The running or a new blood-battle scene; null when its windows cannot be built.
    static HRDChapterScene* getInstance();
    // Lets go of the scene at once (it goes when nothing else holds it).
    static void destroy();

    HRDChapterDetailWnd* getHRDChapterDetailWnd();
    HRDSelectWnd* getHRDSelectWnd() const { return _select; }
    int getFront() const { return _front; }
    void setFront(int front) { _front = front; }

    // The tollgate list of the frontier chapter in front, the hero choice hidden.
    void showTollgateList();
    // The top menu's back button and the back key.
    void onQuit();

    HRDChapterScene() = default;
    bool init() override;

protected:
    ~HRDChapterScene() override;

private:
    void onQuitHRDSelect();
    void onQuitHRDChapterDetail();

    int _front = ShowingHeroChoice;
    HRDSelectWnd* _select = nullptr;
    HRDChapterDetailWnd* _detail = nullptr;
    GeneralMenuWnd* _menu = nullptr;
};
