/*
 * Flows differently styled runs into lines and shows the result as child Labels, one for each
 * non-empty stretch of a run on a line. Changes to the runs, the spacing or the fixed mode go
 * through formatText, which discards the old labels and builds new ones. It first breaks the runs
 * into pieces while measuring, then sets the content size, and finally places the labels from the
 * top down.
 */
#include "engine/text/RichText.h"

#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Label takes UTF-8, so the decoded pieces have to be encoded again. U+4F60, for example, becomes
// the three bytes E4 BD A0.
std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// One stretch of a run on one line.
struct Piece {
    // Index into _runs, from which the style is read when the label is made.
    size_t run;
    std::u32string text;
    float x = 0, width = 0;
};
struct Line {
    std::vector<Piece> pieces;
    float width = 0, height = 0;
};
} // namespace

Ptr<RichText> RichText::create() {
    return createNode<RichText>();
}

void RichText::pushRun(RichRun run) {
    _runs.push_back(std::move(run));
    formatText();
}
void RichText::insertRun(RichRun run, size_t index) {
    // An index past the end appends the run.
    _runs.insert(_runs.begin() + long(std::min(index, _runs.size())), std::move(run));
    formatText();
}
void RichText::removeRun(size_t index) {
    if (index >= _runs.size()) return;
    _runs.erase(_runs.begin() + long(index));
    formatText();
}
void RichText::removeRunsByTag(int tag) {
    std::erase_if(_runs, [tag](const RichRun& r) { return r.tag == tag; });
    formatText();
}
void RichText::clearRuns() {
    _runs.clear();
    formatText();
}
void RichText::setFixedSize(bool fixed) {
    _fixed = fixed;
    // With no size set so far, the current content size becomes the box to wrap in.
    if (fixed && _fixedSize == Size{}) _fixedSize = getContentSize();
    formatText();
}
void RichText::setContentSize(Size s) {
    // Remembered outside fixed mode too, so that a later switch to it uses this size.
    _fixedSize = s;
    Node::setContentSize(s);
    if (_fixed) formatText();
}
void RichText::setVerticalSpace(float space) {
    _vspace = space;
    formatText();
}

void RichText::formatText() {
    markChanged();
    for (auto& p : _pieces)
        p->removeFromParent();
    _pieces.clear();
    auto& fonts = text::FontSet::get();
    const float maxWidth = _fixed ? _fixedSize.width : 0;
    std::vector<Line> lines(1);
    for (size_t r = 0; r < _runs.size(); ++r) {
        const RichRun& run = _runs[r];
        const int font = fonts.resolve(run.font);
        const int px = std::max(1, int(std::lround(run.size)));
        const float lineHeight = fonts.metrics(font, px).lineSkip;
        auto startPiece = [&] {
            Line& l = lines.back();
            l.pieces.push_back({r, {}, l.width, 0});
            l.height = std::max(l.height, lineHeight);
        };
        // Even an empty run opens a piece, so its font's line height counts towards the line. A
        // newline does the same, which gives blank lines their height.
        startPiece();
        for (char32_t c : text::decodeUtf8(run.text)) {
            if (c == U'\n') {
                lines.emplace_back();
                startPiece();
                continue;
            }
            const float adv = fonts.advance(font, px, c);
            Line* l = &lines.back();
            if (maxWidth > 0 && l->width + adv > maxWidth && l->width > 0 && c != U' ') {
                // Break at the last space or before a CJK character in this piece when there is one.
                Piece& cur = l->pieces.back();
                // By default the break falls right before the new character. For a non-CJK one it
                // moves back to after the last space, but only within this run's piece; text of
                // earlier runs stays where it is.
                size_t cut = cur.text.size();
                if (!text::isCjk(c)) {
                    size_t space = cur.text.find_last_of(U' ');
                    if (space != std::u32string::npos) cut = space + 1;
                }
                std::u32string carry = cur.text.substr(cut);
                cur.text.resize(cut);
                float carried = 0;
                for (char32_t k : carry)
                    carried += fonts.advance(font, px, k);
                // With 10-wide characters and a width of 40, "ab cd" breaks at "d": "c" is carried
                // over, the old line drops from 40 to 30 with its space still counted, and the new
                // one starts at 10.
                cur.width -= carried;
                l->width -= carried;
                lines.emplace_back();
                startPiece();
                // The new line may have moved the vector's storage, which invalidates both l and
                // cur.
                l = &lines.back();
                l->pieces.back().text = carry;
                l->pieces.back().width = carried;
                l->width = carried;
            }
            l->pieces.back().text.push_back(c);
            l->pieces.back().width += adv;
            l->width += adv;
        }
    }
    float textWidth = 0, textHeight = 0;
    for (auto& l : lines) {
        textWidth = std::max(textWidth, l.width);
        textHeight += l.height;
    }
    // Spacing goes between lines only: three lines with a space of 4 add 8.
    textHeight += _vspace * float(std::max<size_t>(1, lines.size()) - 1);
    _textSize = {textWidth, textHeight};
    _lines = int(lines.size());
    const Size box = _fixed ? _fixedSize : _textSize;
    // The base version is called on purpose. This class's own override would store the box as the
    // fixed size and, in fixed mode, call formatText again without end.
    Node::setContentSize(box);
    float top = box.height;
    for (auto& l : lines) {
        const float bottom = top - l.height;
        for (auto& p : l.pieces) {
            if (p.text.empty()) continue;
            const RichRun& run = _runs[p.run];
            Ptr<Label> piece = Label::create(encodeUtf8(p.text), run.font, run.size);
            // Anchored at the lower left, pieces of different sizes on one line share its bottom
            // edge.
            piece->setAnchorPoint({0, 0});
            piece->setPosition(p.x, bottom);
            piece->setTextColor(Color4(run.color, 255));
            piece->setOpacity(run.opacity);
            addChild(piece);
            _pieces.push_back(piece);
        }
        top = bottom - _vspace;
    }
}

} // namespace eng
