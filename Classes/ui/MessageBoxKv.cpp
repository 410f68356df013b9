/*
 * Builds a modal message dialog, opens it over a scene or a given parent, and turns the player's
 * response into a single callback. The show overloads taking a tip number or a text pack a Request
 * for the Request overload, which settles the text and may drop a notice; show_huoDong and
 * showDelay skip that step. create needs init to have bound the layout's nodes before initMessage
 * fills them. Afterwards a button, a tap outside the background and the auto-close timer compete
 * for _answered: the first to set it runs its callback through runCallback and closes the box.
 */
#include "ui/MessageBoxKv.h"

#include "data/tables/csTipsCfg.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "ui/BattleMessageBox.h"
#include "ui/MessageText.h"
#include "ui/UICommonInterface.h"
#include "ui/widgets/TextView.h"

#include <utility>

namespace {
// Style of the scrolling text view alone; the two plain fields keep what the layout gives them.
constexpr const char* kScrollFont = "yanTiJian2.ttf";
constexpr int kScrollFontSize = 24;
constexpr eng::Color3 kScrollTextColour{26, 26, 26};
} // namespace

MessageBoxKv::MessageBoxKv() : WndBase(kLayout, Placement::ByCreator) {}

eng::Ptr<MessageBoxKv> MessageBoxKv::create(const std::string& text, BtnType type, Callback ensure,
                                            Callback cancel) {
    eng::Ptr<MessageBoxKv> box = make<MessageBoxKv>();
    if (!box || !box->initMessage(text, type, std::move(ensure), std::move(cancel))) return nullptr;
    return box;
}

// Accepts the null box that a failed create returns, so callers can pass the result straight in.
// The box joins its parent before it is opened.
bool MessageBoxKv::place(eng::Ptr<MessageBoxKv> box, eng::Node* parent, int zAbove) {
    if (!box || !parent) return false;
    parent->addChild(box, _zOrder + zAbove, kNodeName);
    box->open();
    return true;
}

bool MessageBoxKv::show(const Request& request) {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return false;
    const bool isTip = request.text.empty();
    const std::string text = isTip ? csTipsCfg::getInstance()->getTips(request.tip) : request.text;
    // A request with either callback skips this check, because its caller depends on the answer. A
    // bare notice that finds no room still reports true, so callers can't take true as proof that
    // a new box opened.
    if (!request.onEnsure && !request.onCancel && !roomForNotice(scene, text)) return true;
    eng::Ptr<MessageBoxKv> box = create(text, request.buttons, request.onEnsure, request.onCancel);
    if (!box) return false;
    // The owner is recorded before place opens the box, so no answer can arrive without the owner
    // check. The weak pointer lets the owner die while the box stands.
    if (request.owner) {
        box->_hasOwner = true;
        box->_owner = eng::WeakPtr<eng::Node>(request.owner);
    }
    return place(box, scene, isTip ? kWaitingAbove : kTextBoxAbove);
}

// Looks at the scene's direct children and counts open boxes with neither callback. A box of the
// same text refuses at once, whatever the count. With kMaxNotices at 3, two other notices leave
// room for one more, while three leave none.
bool MessageBoxKv::roomForNotice(const eng::Node* scene, const std::string& text) {
    int notices = 0;
    for (const auto& child : scene->getChildren()) {
        const auto* box = dynamic_cast<const MessageBoxKv*>(child.get());
        if (!box || !box->isOpened() || box->_ensure || box->_cancel) continue;
        if (box->_text == text) return false; // already telling it
        ++notices;
    }
    return notices < kMaxNotices;
}

bool MessageBoxKv::show(int tipId, int offset, BtnType type, Callback ensure, Callback cancel) {
    // The table is asked for the sum: tipId 13 with offset 2 shows tip 15.
    return show(Request{.tip = tipId + offset,
                        .buttons = type,
                        .onEnsure = std::move(ensure),
                        .onCancel = std::move(cancel)});
}

bool MessageBoxKv::show(int tipId, BtnType type, Callback ensure, Callback cancel) {
    return show(tipId, 0, type, std::move(ensure), std::move(cancel));
}

bool MessageBoxKv::show(Tip tip, BtnType type, Callback ensure, Callback cancel) {
    return show(static_cast<int>(tip), 0, type, std::move(ensure), std::move(cancel));
}

bool MessageBoxKv::show(const std::string& text, BtnType type, Callback ensure, Callback cancel) {
    // An empty text in a Request means "use the tip", so without this check the call would show
    // tip 0 instead of failing.
    if (text.empty()) return false;
    return show(
        Request{.text = text, .buttons = type, .onEnsure = std::move(ensure), .onCancel = std::move(cancel)});
}

// Goes directly to create and place, so neither the notice limit nor an owner applies here. An
// empty text makes create return null and place answer false.
bool MessageBoxKv::show_huoDong(const std::string& text, BtnType type, Callback ensure, Callback cancel) {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return false;
    return place(create(text, type, std::move(ensure), std::move(cancel)), scene, kActivityBoxAbove);
}

bool MessageBoxKv::showDelay(const std::string& text, eng::Node* parent, MType kind, BtnType type,
                             Callback ensure, Callback cancel) {
    if (!parent) return false;
    if (kind == MType::MessageBox)
        return place(create(text, type, std::move(ensure), std::move(cancel)), parent, kTextBoxAbove);
    if (kind != MType::BattleMessageBox) return false;
    // The cast relies on both enums sharing their first four values: EnsureCancel (2) becomes
    // ContinueExit, and AutoClose (3) stays AutoClose. Renumbering either one would change the
    // buttons shown. The ensure callback serves as continue and the cancel callback as exit.
    eng::Ptr<BattleMessageBox> box = BattleMessageBox::create(text, static_cast<BattleMessageBox::Kind>(type),
                                                              std::move(ensure), std::move(cancel));
    if (!box) return false;
    parent->addChild(box, _zOrder + kTextBoxAbove, kNodeName);
    box->open();
    return true;
}

bool MessageBoxKv::init() {
    _background = find<eng::ImageView>("Image_1");
    _scrollPanel = findIn<eng::Widget>(_background, "Panel_1");
    _scrollPanel->setVisible(false);
    find<eng::ImageView>("Image_1_2");
    _close = find<eng::Button>("Button_1_1_2");
    _ensureAlone = find<eng::Button>("Button_1_3");
    _ensurePaired = find<eng::Button>("Button_1_4");
    _cancelBtn = find<eng::Button>("Button_1_5");
    _ensureAlone->setTag(kEnsureTag);
    for (eng::Button* b : {_close, _ensureAlone, _ensurePaired, _cancelBtn})
        listen(b);
    _text1 = find<eng::Text>("Text_1_2_1");
    _text2 = find<eng::Text>("Text_1_2_2");
    // Both fields and the scroll panel start hidden; initMessage reveals just those its layout
    // mode uses.
    _text1->setVisible(false);
    _text2->setVisible(false);

    // Every touch stops here (the box is modal); one that ends outside the box's background cancels it.
    eng::Director::get().getEventDispatcher().setModal(this, true);
    auto swallow = eng::TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onBegan = [](eng::Touch&) { return true; };
    // The listener belongs to the box, so the lambda holds it weakly rather than keeping its own
    // owner alive.
    eng::WeakPtr<MessageBoxKv> self(this);
    swallow->onEnded = [self](eng::Touch& touch) {
        MessageBoxKv* box = self.get();
        if (!box || !box->_background->getParent()) return;
        // The bounding box is expressed in the parent's space, so the touch must be converted to
        // that space before the two are compared.
        const eng::Vec2 at = box->_background->getParent()->convertToNodeSpace(touch.getLocation());
        if (!box->_background->getBoundingBox().contains(at)) {
            // This path serves all button sets, so tapping outside a box with one ensure button
            // closes it without running the ensure callback.
            box->disableButtons();
            box->onBtnCancel();
        }
    };
    addTouchListener(swallow);
    setUIShowType(UIShowType::MessageBox);
    return true;
}

bool MessageBoxKv::initMessage(const std::string& text, BtnType type, Callback ensure, Callback cancel) {
    if (text.empty()) return false;
    _text = text;
    _type = type;
    _ensure = std::move(ensure);
    _cancel = std::move(cancel);

    // layoutOf picks the mode and splits the text. Left alignment touches the first field, which
    // also moves to the top when a second field follows it.
    const msgtext::Layout layout = msgtext::layoutOf(text);
    if (layout.leftAligned) {
        _text1->setTextHorizontalAlignment(eng::HAlign::Left);
        if (layout.mode == msgtext::Layout::TwoFields) _text1->setTextVerticalAlignment(eng::VAlign::Top);
    }
    switch (layout.mode) {
    case msgtext::Layout::TwoFields:
        _text1->setString(layout.first);
        _text2->setString(layout.second);
        _text1->setVisible(true);
        _text2->setVisible(true);
        break;
    case msgtext::Layout::OneField:
        _text1->setString(layout.first);
        _text1->setVisible(true);
        break;
    case msgtext::Layout::Scrolling:
        _scrollPanel->setVisible(true);
        if (eng::Ptr<TextView> view = TextView::createWithTTFFont(
                _scrollPanel->getContentSize(), layout.first, kScrollFont, kScrollFontSize)) {
            view->label()->setTextColor(eng::Color4(kScrollTextColour));
            view->label()->disableEffects();
            view->setPosition(0, 0);
            _scrollPanel->addChild(view);
        }
        break;
    }
    showButtons();
    return true;
}

// Chooses the visible buttons from _type, so initMessage must store the type first. The close
// button is left alone in all cases.
void MessageBoxKv::showButtons() {
    switch (_type) {
    case BtnType::Ensure:
        _ensurePaired->setVisible(false);
        _cancelBtn->setVisible(false);
        _ensureAlone->setVisible(true);
        break;
    case BtnType::Cancel:
        _cancelBtn->setVisible(true);
        _ensureAlone->setVisible(false);
        // Alone, the cancel button sits in the middle of the pair's row.
        if (eng::Node* row = _cancelBtn->getParent(); row && !_ensurePaired->isVisible())
            _cancelBtn->setPositionX(row->getContentSize().width / 2);
        break;
    case BtnType::AutoClose: {
        _ensureAlone->setVisible(false);
        _ensurePaired->setVisible(false);
        _cancelBtn->setVisible(false);
        eng::WeakPtr<MessageBoxKv> self(this);
        // If the player taps outside before the 1.5 seconds are up, onBtnCancel sets _answered and
        // this call then does nothing. Otherwise the cancel callback is preferred, and the ensure
        // callback runs when there is none.
        runAction(eng::Sequence::create({eng::Delay::create(kAutoCloseSeconds), eng::Call::create([self] {
                                             MessageBoxKv* box = self.get();
                                             if (!box) return;
                                             if (std::exchange(box->_answered, true)) return;
                                             box->runCallback(box->_cancel ? box->_cancel : box->_ensure);
                                             box->close(true);
                                         })}));
        break;
    }
    default:
        _ensurePaired->setVisible(true);
        _cancelBtn->setVisible(true);
        _ensureAlone->setVisible(false);
        break;
    }
}

void MessageBoxKv::runCallback(const Callback& callback) const {
    if (!callback) return;
    // An expired _owner alone can't tell "owner gone" from "never had one", hence the separate
    // flag. A dead owner silences the callback, but the caller still closes the box.
    if (_hasOwner && _owner.expired()) return;
    callback();
}

// A box answers once, whichever path comes first.
void MessageBoxKv::onBtnEnsure() {
    // exchange sets the flag before the callback runs, so a callback that leads back into this box
    // returns here instead of answering again.
    if (std::exchange(_answered, true)) return;
    // The callback may remove the box from its parent; this reference keeps it alive until close
    // has run.
    eng::Ptr<MessageBoxKv> keep(this);
    runCallback(_ensure);
    close(true);
}

void MessageBoxKv::onBtnCancel() {
    if (std::exchange(_answered, true)) return;
    eng::Ptr<MessageBoxKv> keep(this);
    runCallback(_cancel);
    close(true);
}

void MessageBoxKv::disableButtons() {
    for (eng::Button* b : {_close, _ensureAlone, _ensurePaired, _cancelBtn})
        b->setTouchEnabled(false);
}

void MessageBoxKv::onTouchBegan(eng::Widget*) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

// The buttons go dead first, so a second tap cannot run a callback twice.
void MessageBoxKv::onTouchEnded(eng::Widget* widget) {
    // The close button counts as a refusal, so it runs the cancel callback even on a box that
    // shows no cancel button.
    if (widget == _close || widget == _cancelBtn) {
        disableButtons();
        onBtnCancel();
    } else if (widget == _ensureAlone || widget == _ensurePaired) {
        disableButtons();
        onBtnEnsure();
    }
}
