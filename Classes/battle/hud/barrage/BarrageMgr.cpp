/*
 * Carries a comment from text to drawable label and supplies its colour. Texts queue up as they
 * arrive, and barrageChangeToLabel moves them to the label queue in the same order. The colour
 * table has to be loaded before that, or the labels come out white.
 */
#include "battle/hud/barrage/BarrageMgr.h"

#include "cscommon/table/XmlTable.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <random>

namespace {
// Clamps before the cast, because a double beyond the range of a byte has no defined conversion:
// 300 gives 255 and -5 gives 0.
std::uint8_t byteOf(double value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}
} // namespace

BarrageMgr::BarrageMgr() = default;
BarrageMgr::~BarrageMgr() = default;

bool BarrageMgr::initColorWithXMLFile(const cscommon::ContentFiles& files, const std::string& file) {
    cscommon::XmlTable table = cscommon::XmlTable::open(files, file);
    if (!table.ok()) return table.finish();
    for (const cscommon::XmlRow row : table.rows())
        _colors.push_back({byteOf(row.number("r")), byteOf(row.number("g")), byteOf(row.number("b")), 255});
    return table.finish();
}

eng::Color4 BarrageMgr::randomColor() const {
    if (_colors.empty()) return {255, 255, 255, 255};
    std::random_device device;
    std::mt19937 twister(device());
    // Both bounds are inclusive, hence size - 1; the early return above keeps an empty table from
    // wrapping it round.
    std::uniform_int_distribution<std::size_t> pick(0, _colors.size() - 1);
    return _colors[pick(twister)];
}

eng::Ptr<eng::Label> BarrageMgr::makeLabel(const std::string& text) const {
    eng::Ptr<eng::Label> label = eng::Label::create(text, kFont, kFontSize);
    if (!label) return nullptr;
    label->setAnchorPoint({0, 0});
    label->setTextColor(randomColor());
    // Comments fly over the field of any colour: a dark edge keeps every colour readable.
    label->enableOutline({31, 26, 23, 220}, 2);
    return label;
}

void BarrageMgr::barrageChangeToLabel() {
    while (!_texts.empty()) {
        // A text whose label cannot be made is still popped, so the loop ends.
        if (eng::Ptr<eng::Label> label = makeLabel(_texts.front())) _labels.push_back(label);
        _texts.pop_front();
    }
}

void BarrageMgr::clearMsg() {
    _texts.clear();
    _labels.clear();
}
