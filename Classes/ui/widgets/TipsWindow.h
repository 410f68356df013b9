#pragma once
// A strip with a picture, a text and an optional icon that floats up and fades, with a process-wide
// queue. The static show() that handlers call to report experience gains shows nothing.

#include "engine/scene/Scene.h"

#include <deque>
#include <string>

class TipsWindow : public eng::ColorLayer {
public:
    static constexpr const char* kPicture = "wjChiJingYanDan.png";

    // Has no effect: nothing is shown or queued.
    static void show(const std::string& text, float seconds, eng::Color3 colour, const std::string& icon);
    static eng::Ptr<TipsWindow> create(const std::string& text, eng::Color3 colour, const std::string& icon);
    static void enqueue(eng::Ptr<TipsWindow> tip) { queue().push_back(std::move(tip)); }
    static void startScollTips();
    static void stopScollTips() { _bScollStarted = false; }
    static void scollTips(TipsWindow* tip);
    static bool isScolling() { return _bScollStarted; }
    static size_t queued() { return queue().size(); }

private:
    bool initTip(const std::string& text, eng::Color3 colour, const std::string& icon);
    static std::deque<eng::Ptr<TipsWindow>>& queue();
    static inline bool _bScollStarted = false;
};
