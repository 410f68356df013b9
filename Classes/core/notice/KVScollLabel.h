#pragma once
// The marquee of the main screen: a clipped strip in which texts (the configuration's announcements)
// and rich-text notices scroll from right to left, one after the other. Plain texts take turns by
// id, each for ever or a set number of passes; a queued rich text plays once, before the next plain
// text. There is one marquee; `_instance` owns it, and the main-screen frame borrows it as a child.

#include <deque>
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class ClippingNode;
class DrawNode;
class Label;
} // namespace eng

class KVScollLabel : public eng::Node {
public:
    static constexpr int kForever = -1;
    static constexpr int kRichPass = -100; // the id of a rich text's pass
    static constexpr float kDefaultSeconds = 5;
    static constexpr float kRichSeconds = 15;
    static constexpr float kAnnouncementSeconds = 15;
    static constexpr float kAnnouncementSize = 28;
    static constexpr float kGap = 10; // between the strip's edges and a text at rest
    static inline const eng::Rect kStrip{10, 0, 696, 48};

    static inline eng::Ptr<KVScollLabel> _instance;

    static KVScollLabel* create();
    static void destroy();

    bool init() override;
    void setClippingRect(const eng::Rect& rect);
    // The new text's id, or -1 (nothing stored) for an empty text. Scrolling does not start.
    int addText(const std::string& text, const std::string& fontName, float fontSize, eng::Color4 colour,
                float seconds, int times);
    bool addRichText(eng::Ptr<eng::Node> richText);
    void startScoll();
    void stopScoll();
    void removeText(int id);
    void removeAllText();

    bool isRunning() const { return _running; }
    int cursor() const { return _cursor; }
    std::size_t textCount() const { return _texts.size(); }
    std::size_t richQueued() const { return _richQueue.size(); }

    KVScollLabel() = default;

private:
    struct Text {
        int times = kForever;
        std::string text;
    };
    struct Shown {
        int passes = 0;
        eng::Ptr<eng::Label> label;
    };

    void addTextLabel(int id, const std::string& text, const std::string& fontName, float fontSize,
                      eng::Color4 colour);
    void scollText(int id);
    void scollRichText();
    void onActionStop(int id);
    void nextPass();
    void moveCursor();
    float restX() const { return _stripSize.width + kGap; }

    bool _running = false;
    int _nextId = 0;
    int _cursor = 0;
    eng::Size _stripSize;
    std::map<int, Text> _texts;
    std::map<int, Shown> _labels;
    std::map<int, float> _durations;
    bool _richRunning = false;
    std::deque<eng::Ptr<eng::Node>> _richQueue;
    eng::Ptr<eng::ClippingNode> _clipper;
    eng::Ptr<eng::DrawNode> _stencil;
};
