/*
 * Scrolls texts as a chain of passes. startScoll calls nextPass, which takes the front rich text
 * if one is queued and otherwise the plain text at _cursor. A pass is a move action followed by a
 * call to onActionStop, which closes the pass and calls nextPass again while _running holds. A
 * plain text's id is its key in _texts, _labels and _durations alike, and _cursor walks over those
 * ids.
 */
#include "core/notice/KVScollLabel.h"

#include "data/GoodsBaseData.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/text/Label.h"

namespace {
constexpr const char* kAnnouncementFont = "Arial";
constexpr eng::Color4 kAnnouncementColour{0, 0, 0, 255};
constexpr float kStencilLine = 2;
constexpr eng::Color4f kStencilWhite{1, 1, 1, 1};
} // namespace

KVScollLabel* KVScollLabel::create() {
    auto marquee = eng::createNode<KVScollLabel>();
    if (!marquee) {
        _instance = nullptr;
        return nullptr;
    }
    _instance = marquee;
    return marquee.get();
}

void KVScollLabel::destroy() {
    if (_instance) {
        _instance->stopAllActions();
        _instance->removeFromParent(true);
    }
    _instance = nullptr;
}

bool KVScollLabel::init() {
    if (!eng::Node::init()) {
        return false;
    }
    _stencil = eng::DrawNode::create();
    _stencil->setLineWidth(kStencilLine);
    _clipper = eng::ClippingNode::create(_stencil);
    _clipper->setAnchorPoint({0, 0});
    addChild(_clipper);
    // Has to come after the stencil and clipper exist and before the first addText, since restX()
    // reads the strip size stored here.
    setClippingRect(kStrip);
    if (const GoodsBaseData* tables = GoodsBaseData::peekInstance()) {
        for (const std::string& text : tables->getAnnouncementInfos()) {
            addText(text, kAnnouncementFont, kAnnouncementSize, kAnnouncementColour, kAnnouncementSeconds,
                    kForever);
        }
    }
    return true;
}

void KVScollLabel::setClippingRect(const eng::Rect& rect) {
    _stencil->clear();
    _stencil->drawPolygon({{rect.minX(), rect.minY()},
                           {rect.maxX(), rect.minY()},
                           {rect.maxX(), rect.maxY()},
                           {rect.minX(), rect.maxY()}},
                          kStencilWhite, kStencilLine, kStencilWhite);
    _stripSize = rect.size;
    // Texts at rest wait just right of the new strip, or a narrower strip would stay empty until they
    // had crossed the old width.
    if (_running) return;
    for (auto& [id, shown] : _labels)
        shown.label->setPosition({restX(), 0});
    for (const eng::Ptr<eng::Node>& rich : _richQueue)
        rich->setPosition({restX(), 0});
}

int KVScollLabel::addText(const std::string& text, const std::string& fontName, float fontSize,
                          eng::Color4 colour, float seconds, int times) {
    if (text.empty()) {
        return -1;
    }
    const int id = _nextId++;
    _texts[id] = {times, text};
    _durations[id] = seconds;
    addTextLabel(id, text, fontName, fontSize, colour);
    return id;
}

void KVScollLabel::addTextLabel(int id, const std::string& text, const std::string& fontName, float fontSize,
                                eng::Color4 colour) {
    auto label = eng::Label::createWithSystemFont(text, fontName, fontSize);
    label->setTextColor(colour);
    label->setAnchorPoint({0, 0});
    label->setPosition({restX(), 0});
    _clipper->addChild(label);
    _labels[id] = {0, label};
}

bool KVScollLabel::addRichText(eng::Ptr<eng::Node> richText) {
    if (!richText) {
        return false;
    }
    richText->setPosition({restX(), 0});
    _clipper->addChild(richText);
    _richQueue.push_back(std::move(richText));
    return true;
}

// Queued rich texts alone do not start the strip: at least one plain text must be present. A call
// during a run changes nothing, which keeps a second chain of passes from starting.
void KVScollLabel::startScoll() {
    if (_running || _labels.empty()) {
        return;
    }
    _running = true;
    nextPass();
}

void KVScollLabel::stopScoll() {
    if (!_running) {
        return;
    }
    // Cleared before onActionStop so that the interrupted pass is closed without starting another.
    // The interruption counts as a finished pass: a rich text leaves its queue, a plain text goes
    // back to rest with its pass counted.
    _running = false;
    onActionStop(_richRunning ? kRichPass : _cursor);
}

void KVScollLabel::nextPass() {
    if (!_richQueue.empty()) {
        scollRichText();
    } else {
        scollText(_cursor);
    }
}

void KVScollLabel::moveCursor() {
    // Ids run from 0 to _nextId - 1, so with _nextId 3 the cursor goes 0, 1, 2, 0. The test avoids
    // a modulo by zero before the first text.
    _cursor = _nextId > 0 ? (_cursor + 1) % _nextId : 0;
}

void KVScollLabel::scollText(int id) {
    if (!_running) {
        return;
    }
    const auto shown = _labels.find(id);
    if (shown == _labels.end()) {
        // A removed text's id is passed over, until no text is left.
        if (_cursor >= _nextId || _labels.empty()) {
            return;
        }
        // The search ends because a remaining label has an id below _nextId, which the cursor
        // reaches within one round.
        moveCursor();
        nextPass();
        return;
    }
    const auto duration = _durations.find(id);
    const float seconds = duration == _durations.end() ? kDefaultSeconds : duration->second;
    eng::Label* label = shown->second.label.get();
    const float width = label->getContentSize().width;
    // The seconds cover the whole way, so a long text moves faster than a short one. With kStrip
    // and a label 200 wide, the text starts at 706 and moves by -906 to -200; its right end is
    // then at 0, left of the clipped area that begins at 10.
    label->runAction(
        eng::Sequence::create({eng::MoveBy::create(seconds, {-(_stripSize.width + width + kGap), 0}),
                               eng::Call::create([this, id] { onActionStop(id); })}));
}

void KVScollLabel::scollRichText() {
    if (!_running) {
        return;
    }
    // Tells stopScoll which pass to close, since the cursor stays where it is during a rich text.
    _richRunning = true;
    eng::Node* rich = _richQueue.front().get();
    const float width = rich->getContentSize().width;
    rich->runAction(
        eng::Sequence::create({eng::MoveBy::create(kRichSeconds, {-(_stripSize.width + width + kGap), 0}),
                               eng::Call::create([this] { onActionStop(kRichPass); })}));
}

void KVScollLabel::onActionStop(int id) {
    if (id == kRichPass) {
        if (!_richQueue.empty()) {
            // This handle keeps the node alive after pop_front, while its actions are stopped and
            // it leaves the clipper.
            eng::Ptr<eng::Node> done = _richQueue.front();
            _richQueue.pop_front();
            done->stopAllActions();
            done->removeFromParent(true);
        }
        _richRunning = false;
    } else if (const auto shown = _labels.find(id); shown != _labels.end()) {
        Shown& pass = shown->second;
        ++pass.passes;
        pass.label->stopAllActions();
        pass.label->setPosition({restX(), 0});
        // passes is at least 1 here, so a text with times 2 goes after its second pass, while
        // kForever (-1) never matches and the text keeps its turn.
        if (const auto text = _texts.find(id); text != _texts.end() && text->second.times == pass.passes) {
            removeText(id);
            return;
        }
        moveCursor();
    } else if (_texts.count(id)) {
        removeText(id);
        return;
    } else {
        moveCursor();
    }
    if (_running) {
        nextPass();
    }
}

void KVScollLabel::removeText(int id) {
    _texts.erase(id);
    _labels.erase(id); // the label node rests in the clipper, right of the strip
    _durations.erase(id);
    if (id == _cursor) {
        stopScoll();
        moveCursor();
        startScoll();
    }
}

// Only the plain texts go. Queued rich texts stay, and _nextId keeps counting, so an old id is not
// given out again.
void KVScollLabel::removeAllText() {
    _texts.clear();
    _labels.clear();
    _durations.clear();
}
