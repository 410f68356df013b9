#pragma once
// Announces a newly reached chapter: a dark veil, the chapter banner, then the chapter's boss, name and
// title. A touch anywhere closes it and runs the caller's callback once.

#include <functional>
#include <utility>

#include "engine/scene/Scene.h"

class NewChapterOpens : public eng::ColorLayer {
public:
    static constexpr unsigned char kVeil = 200;
    static constexpr float kFontSize = 30.0f;
    static constexpr float kBossRise = 150.0f;

    static eng::Ptr<NewChapterOpens> create(std::pair<int, int> chapterMission,
                                            std::function<void()> onClose);

    NewChapterOpens() = default;
    bool initWith(std::pair<int, int> chapterMission, std::function<void()> onClose);

private:
    void showChapter();

    int _chapter = 0;
    bool _closed = false;
    std::function<void()> _onClose;
};
