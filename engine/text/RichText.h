#pragma once
// Text made of runs, each with its own colour, opacity, font and size, laid out as one flow. By
// default the node is as large as its text on one line (only "\n" breaks); in fixed-size mode the
// content width is kept and the runs wrap inside it, from the top down.
#include "engine/text/Label.h"

#include <vector>

namespace eng {

struct RichRun {
    int tag = 0;
    Color3 color = Color3::white();
    uint8_t opacity = 255;
    std::string text;
    std::string font = "Arial";
    float size = 24;
};

class RichText : public Node {
public:
    static Ptr<RichText> create();

    void pushRun(RichRun run);
    void insertRun(RichRun run, size_t index);
    void removeRun(size_t index);
    void removeRunsByTag(int tag);
    void clearRuns();
    const std::vector<RichRun>& getRuns() const { return _runs; }

    // Fixed size: keep the content size given to setContentSize and wrap inside its width.
    void setFixedSize(bool fixed);
    bool isFixedSize() const { return _fixed; }
    void setContentSize(Size s) override;
    // Extra points between lines.
    void setVerticalSpace(float space);
    // Lays the runs out now (also done on any change).
    void formatText();
    Size getTextSize() const { return _textSize; }
    int getLineCount() const { return _lines; }

private:
    std::vector<RichRun> _runs;
    bool _fixed = false;
    float _vspace = 0;
    Size _fixedSize;
    Size _textSize;
    int _lines = 0;
    std::vector<Ptr<Label>> _pieces;
};

} // namespace eng
