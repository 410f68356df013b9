#pragma once
// The store of bullet comments: texts that arrived from the server and wait to be shown, the labels
// made from them, and the colours a comment may be drawn in ("colorModel.xml").
#include "core/Singleton.h"
#include "cscommon/table/ContentFiles.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <deque>
#include <string>
#include <vector>

namespace eng {
class Label;
}

class BarrageMgr : public Singleton<BarrageMgr> {
public:
    static constexpr const char* kColorFile = "colorModel.xml";
    static constexpr const char* kFont = "Arial";
    static constexpr float kFontSize = 32;

    // Out of line: the labels are complete only in the source.
    BarrageMgr();
    ~BarrageMgr();

    // Appends the file's colours (each child of the root with "r", "g", "b"); false when the file is
    // missing or does not parse. The bootstrap loads them at start-up; a failure there stops it.
    bool initColorWithXMLFile(const cscommon::ContentFiles& files, const std::string& file);
    void updateBarrageMsg(const std::string& text) { _texts.push_back(text); }
    // Turns every waiting text, oldest first, into a label in a random colour of the model.
    void barrageChangeToLabel();
    std::deque<eng::Ptr<eng::Label>>& getBarrageMsg() { return _labels; }
    std::vector<eng::Color4> getColorModel() const { return _colors; }
    void clearMsg();

    // A comment's label: the game's font, anchored at its bottom-left corner, in a random model colour
    // (white when the model is empty).
    eng::Ptr<eng::Label> makeLabel(const std::string& text) const;
    eng::Color4 randomColor() const;

private:
    std::deque<std::string> _texts;
    std::deque<eng::Ptr<eng::Label>> _labels;
    std::vector<eng::Color4> _colors;
};
