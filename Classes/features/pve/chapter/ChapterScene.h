#pragma once
// The scene of the campaign map. It holds the chapter list, the chapter menu, the chapter detail and the
// stage detail, remembers which is in front, and answers the menu's back button and the back key.
// One at a time: the scene an engine replacement released is built anew by the next getInstance.

#include "engine/scene/Scene.h"

class ChapterWnd;
class ChapterGeneralWnd;
class ChapterDetailWnd;
class TollgateDetailWnd;

class ChapterScene : public eng::Scene {
public:
    // Which window is in front.
    enum State : int {
        ShowingList = 0,
        ShowingDetail = 1,
        ShowingStage = 2,
    };
    static constexpr int kListZ = 1;
    static constexpr int kDetailZ = 20;
    static constexpr int kMenuZ = 100;
    static constexpr int kStageZ = 300;
    static constexpr float kFirstShowDelay = 0.2f;

    // The running or a new chapter scene; null when its windows cannot be built.
    static ChapterScene* getInstance();

    ChapterDetailWnd* getChapterDetailWnd();
    TollgateDetailWnd* getTollgateDetailWnd();
    ChapterWnd* getChapterWnd() const { return _chapterWnd; }
    void setState(int state) { _state = state; }
    int getState() const { return _state; }

    // Shows a chapter's detail over the map (when the progress allows the chapter).
    void showChapter(int chapter);
    // The menu's back button: one window back, and home from the map.
    void onQuit();

    ChapterScene() = default;
    bool init() override;

protected:
    ~ChapterScene() override;

private:
    void onQuitChapter();
    void onQuitChapterDetail();
    void onQuitTollgateDetail();

    // The running chapter scene, if any, and whether it has been set up; the scene clears both when it goes.
    static ChapterScene* _instance;
    static bool _hasBeenInit;

    int _state = ShowingList;
    ChapterWnd* _chapterWnd = nullptr;
    ChapterGeneralWnd* _menu = nullptr;
    ChapterDetailWnd* _detail = nullptr;
    TollgateDetailWnd* _stage = nullptr;
};
