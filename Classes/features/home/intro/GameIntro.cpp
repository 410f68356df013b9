/*
 * Builds a full-screen layer of picture pages cloned from one template and parked off the right
 * edge. The first page slides to the centre by itself, and _current stays 0 until it arrives, so
 * page turns are ignored before that. Each turn moves the outgoing and the incoming page by the
 * same distance, which keeps earlier pages on the left and later ones on the right. The layer
 * swallows the touches that reach its own listener, and it leaves the scene through the close
 * button or a touch ending outside the page square. Callbacks hold a weak pointer, since they can
 * outlive the layer.
 */
#include "features/home/intro/GameIntro.h"

#include <fmt/format.h>

#include "core/ChineseCfg.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"

namespace {

constexpr eng::Color4 kShade{0, 0, 0, 200};
constexpr eng::Color4 kCaptionColor{0, 0, 0, 255};
constexpr const char* kFont = "yanTiJian2.ttf";
constexpr float kCaptionSize = 32;
constexpr float kCloseTextSize = 24;
constexpr float kBoardW = 670;
constexpr float kBoardH = 590;
constexpr float kTitleFrameW = 550;
constexpr float kTitleFrameH = 220;
constexpr float kTitleBarW = 590;
constexpr float kTitleBarH = 117;
constexpr float kTitleGlowScale = 1.12f;
constexpr float kPageInset = 40;
constexpr float kBoardInset = 24;
constexpr float kTitleFrameInset = 30;
constexpr float kCloseScale = 1.6f;
constexpr float kCloseLabelGap = 4;
constexpr float kArrowScale = 2;
constexpr uint8_t kBlinkLow = 55;
constexpr float kBlinkSeconds = 0.8f;
// The id just before the first caption, because pages count from 1: page 1 reads 10016 and page 6
// reads 10021, right before kCloseText.
constexpr int kFirstCaption = 10015;
constexpr int kCloseText = 10022;

// A picture stretched to a size by its nine parts.
eng::Ptr<eng::ImageView> stretched(const std::string& picture, float w, float h, float inset = 0) {
    // Gives null when the picture cannot be created, so callers must check. An inset of 0 leaves
    // the cap insets at their default. Adapting to the texture is switched off before the size is
    // set, so that the given size holds.
    eng::Ptr<eng::ImageView> image = eng::ImageView::create(picture);
    if (!image) return nullptr;
    image->setScale9Enabled(true);
    if (inset > 0) image->setCapInsets({inset, inset, inset, inset});
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize({w, h});
    return image;
}

eng::Ptr<eng::Button> stretchedButton(const std::string& picture, float w, float h) {
    eng::Ptr<eng::Button> button = eng::Button::create(picture);
    if (!button) return nullptr;
    button->setScale9Enabled(true);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({w, h});
    return button;
}

eng::Ptr<eng::Action> blinking() {
    // One cycle lasts 1.6 seconds: down to opacity 55, then back to 255, without end.
    return eng::Forever::create(eng::Sequence::create(
        {eng::FadeTo::create(kBlinkSeconds, kBlinkLow), eng::FadeTo::create(kBlinkSeconds, 255)}));
}

// Runs `fn` when a touch on the button ends on it.
void onEnded(eng::Button* button, std::function<void()> fn) {
    // A touch that is cancelled or still moving does not run the function.
    button->addTouchEventListener([fn = std::move(fn)](eng::Ref*, eng::TouchEventType type) {
        if (type == eng::TouchEventType::Ended) fn();
    });
}

} // namespace

eng::Ptr<GameIntro> GameIntro::create() {
    // A failed init drops the half-built layer here, and the caller gets null.
    eng::Ptr<GameIntro> intro(new (std::nothrow) GameIntro());
    if (!intro || !intro->init()) return nullptr;
    return intro;
}

GameIntro::~GameIntro() {
    // The list is peeked at and may be gone by now, for instance at shutdown. This also runs for a
    // layer whose init failed before it was entered in the list.
    if (UIShowMgr* list = UIShowMgr::peekInstance()) list->removeUIType(UIShowType::GameIntro, this, true);
}

bool GameIntro::leftShown() const {
    return _leftArrow && _leftArrow->isVisible();
}

bool GameIntro::rightShown() const {
    return _rightArrow && _rightArrow->isVisible();
}

bool GameIntro::init() {
    // All positions and slide distances come from this size, so it must be set before the pages
    // and arrows are built.
    if (eng::Scene* scene = eng::Director::get().getRunningScene()) {
        _screen = scene->getContentSize();
    } else {
        _screen = eng::Director::get().getVisibleSize();
    }
    if (!initWithColor(kShade, _screen)) return false;
    setName("gameIntro");
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    // Claiming the touch at its start is what makes onEnded arrive, and together with swallowing
    // it keeps the touch from listeners behind the layer.
    listener->onBegan = [](eng::Touch&) { return true; };
    eng::WeakPtr<GameIntro> self(this);
    listener->onEnded = [self](eng::Touch& touch) {
        if (GameIntro* intro = self.get()) intro->onTouchEnd(touch.getLocation());
    };
    addTouchListener(listener);

    initImgModel();
    // initImgModel reports no error itself; a page count short of six is the sign that a picture
    // or clone failed. Passing this check also lets the code below index _pages without adding
    // empty entries.
    if (_pages.size() != kPages) return false;
    initImgs();
    initBtn();
    if (!_leftArrow || !_rightArrow || !_closeButton) return false;

    // Pages wait with their centre at width + 345. On a screen 960 wide that is 1305, and the move
    // of -825 brings page 1 to 480, the middle. The right arrow and _current are set when the
    // slide ends, so no turn can start earlier.
    eng::Widget* first = _pages[1];
    first->runAction(
        eng::Sequence::create({eng::MoveBy::create(kSlideSeconds, {-(kPageSide / 2 + _screen.width / 2), 0}),
                               eng::Call::create([self] {
                                   if (GameIntro* intro = self.get()) {
                                       intro->_rightArrow->setVisible(true);
                                       intro->_current = 1;
                                   }
                               })}));

    // This square marks the area where a touch does not close the book. It stays at the centre
    // while pages slide, above them at order 1 and below the arrows at order 2.
    eng::Ptr<eng::ImageView> frame = stretched("xxxxx.png", kPageSide, kPageSide);
    if (!frame) return false;
    frame->setName("touchFrame");
    frame->setPosition(_screen.width / 2, _screen.height / 2);
    addChild(frame, 1);
    _touchFrame = frame.get();
    // Entered in the list after the last failure exit, so a layer that could not be built is never
    // registered. The destructor takes the entry out.
    UIShowMgr::getInstance()->setCurUIType(UIShowType::GameIntro, this, true);
    return true;
}

void GameIntro::initImgModel() {
    // This page is a template and is never shown; it is released when the method ends. Any missing
    // part returns with _pages empty, which makes init fail.
    eng::Ptr<eng::ImageView> page = stretched("mjBJK1.png", kPageSide, kPageSide, kPageInset);
    if (!page) return;
    eng::Ptr<eng::ImageView> board = stretched("tyYXSMbj.png", kBoardW, kBoardH, kBoardInset);
    eng::Ptr<eng::Text> caption = eng::Text::create("", kFont, kCaptionSize);
    eng::Ptr<eng::ImageView> picture = eng::ImageView::create("tyYXSM1.png");
    eng::Ptr<eng::ImageView> titleFrame =
        stretched("reJLTX.png", kTitleFrameW, kTitleFrameH, kTitleFrameInset);
    eng::Ptr<eng::ImageView> titleBar = stretched("xxxxx.png", kTitleBarW, kTitleBarH);
    eng::Ptr<eng::ImageView> title = eng::ImageView::create("tyYYLD.png");
    if (!board || !caption || !picture || !titleFrame || !titleBar || !title) return;
    board->setPosition(kPageSide / 2, 0.45f * kPageSide);
    // The tags are how setShow and initBtn find the same parts again inside each clone, as the
    // pointers here belong to the template.
    board->setTag(kBoardTag);
    page->addChild(board);
    caption->setTextColor(kCaptionColor);
    caption->setPosition(0.5f * kBoardW, 0.08f * kBoardH);
    caption->setTag(kCaptionTag);
    board->addChild(caption);
    picture->setPosition(0.5f * kBoardW, 0.5f * kBoardH);
    picture->setTag(kPictureTag);
    board->addChild(picture);
    // At 1.18 of the page height the frame's centre lies about 124 above the page's top edge, so
    // the title stands outside the square that onTouchEnd tests.
    titleFrame->setPosition(kPageSide / 2, 1.18f * kPageSide);
    titleFrame->setTag(kTitleFrameTag);
    page->addChild(titleFrame);
    titleBar->setPosition(kPageSide / 2, kPageSide);
    title->setName("introTitle");
    title->setPosition(kTitleBarW / 2, 0.65f * kTitleBarH);
    titleBar->addChild(title);
    page->addChild(titleBar);

    for (int n = 1; n <= kPages; ++n) {
        eng::Ptr<eng::Widget> copy = page->clone();
        if (!copy) return;
        copy->setName(fmt::format("introPage{}", n));
        copy->setPosition(_screen.width + kPageSide / 2, _screen.height / 2);
        // The glow is added to each clone rather than to the template, so it does not depend on
        // being copied.
        if (auto* frame = dynamic_cast<eng::ImageView*>(copy->getChildByTag(kTitleFrameTag)))
            UICommonInterface::bgStarShow(frame, kTitleGlowScale);
        addChild(copy);
        // The map keeps plain pointers; the layer owns the pages as children, so they must not be
        // removed while it lives.
        _pages[n] = copy.get();
    }
}

void GameIntro::initImgs() {
    // Page n takes picture tyYXSMn.png and caption 10015 + n, so a new page needs both, and its
    // caption id would run into kCloseText.
    const ChineseCfg* texts = ChineseCfg::getInstance();
    for (int n = 1; n <= kPages; ++n)
        setShow(n, fmt::format("tyYXSM{}.png", n), texts->getChinese(kFirstCaption + n));
}

void GameIntro::setShow(int page, const std::string& picture, const std::string& text) {
    // An unknown page or one without a board is ignored. Caption and picture are set
    // independently, so one can be missing without blocking the other.
    const auto found = _pages.find(page);
    if (found == _pages.end()) return;
    eng::Node* board = found->second->getChildByTag(kBoardTag);
    if (!board) return;
    if (auto* caption = dynamic_cast<eng::Text*>(board->getChildByTag(kCaptionTag))) caption->setString(text);
    if (auto* image = dynamic_cast<eng::ImageView*>(board->getChildByTag(kPictureTag)))
        image->loadTexture(picture);
}

void GameIntro::initBtn() {
    // The touch area is a child of the arrow and doubles with its scale: 192 by 160 becomes 384 by
    // 320 on a 960 by 640 screen. Centred at 5% or 95% of the width, it reaches a quarter of the
    // screen inwards.
    const eng::Size area{0.2f * _screen.width, 0.25f * _screen.height};
    auto arrow = [this, area](bool right) -> std::pair<eng::Button*, eng::Button*> {
        eng::Ptr<eng::Button> button = eng::Button::create("mjJTY.png");
        eng::Ptr<eng::Button> hit = stretchedButton("xxxxx.png", area.width, area.height);
        if (!button || !hit) return {nullptr, nullptr};
        button->setName(right ? "introRight" : "introLeft");
        button->setPosition((right ? 0.95f : 0.05f) * _screen.width, 0.5f * _screen.height);
        button->setScale(kArrowScale);
        // Both arrows share one picture; the half turn makes this one point the other way, and the
        // touch area stays centred.
        if (right) button->setRotation(180);
        // Hiding the arrow hides its touch area too, as that is its child.
        button->setVisible(false);
        const eng::Size size = button->getContentSize();
        hit->setPosition(size.width / 2, size.height / 2);
        button->addChild(hit);
        button->runAction(blinking());
        addChild(button, 2);
        return {button.get(), hit.get()};
    };
    std::tie(_leftArrow, _leftArea) = arrow(false);
    std::tie(_rightArrow, _rightArea) = arrow(true);
    if (!_leftArrow || !_rightArrow) return;
    eng::WeakPtr<GameIntro> self(this);
    // The arrow and its larger area are separate buttons, so both need the handler.
    for (eng::Button* button : {_leftArrow, _leftArea})
        onEnded(button, [self] {
            if (GameIntro* intro = self.get()) intro->onClickLeft();
        });
    for (eng::Button* button : {_rightArrow, _rightArea})
        onEnded(button, [self] {
            if (GameIntro* intro = self.get()) intro->onClickRight();
        });

    // The button hangs on the last page's board and slides in with it, so it is out of reach on
    // earlier pages.
    eng::Node* board = _pages[kPages] ? _pages[kPages]->getChildByTag(kBoardTag) : nullptr;
    eng::Ptr<eng::Button> close = eng::Button::create("tyAN2.png");
    eng::Ptr<eng::Text> label =
        eng::Text::create(ChineseCfg::getInstance()->getChinese(kCloseText), kFont, kCloseTextSize);
    if (!board || !close || !label) return;
    close->setName("introClose");
    close->setPosition(0.8f * kBoardW, 0.2f * kBoardH);
    // The seal of the button carries its check mark; the word stands beside it, where it can be read.
    close->setScale(kCloseScale);
    const eng::Size size = close->getContentSize();
    // Undoes the button's scale so the word keeps its own size. Anchored at its right edge, it
    // ends 4 units left of the button, which is 6.4 on screen after scaling.
    label->setScale(1 / kCloseScale);
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(-kCloseLabelGap, size.height / 2);
    label->setTextColor(eng::Color4{241, 228, 198, 255});
    label->enableOutline(eng::Color4{31, 26, 23, 255}, 2);
    close->addChild(label);
    board->addChild(close);
    _closeButton = close.get();
    onEnded(_closeButton, [self] {
        if (GameIntro* intro = self.get()) intro->removeFromParent();
    });
}

void GameIntro::slide(eng::Widget* page, float dx) {
    if (page) page->runAction(eng::MoveBy::create(kSlideSeconds, {dx, 0}));
}

void GameIntro::onClickRight() {
    // Rejects turns before the first page has arrived and on the last page.
    if (_current < 1 || _current >= kPages) return;
    UICommonInterface::playEffectOfGeneralBtn();
    const float dx = -(kPageSide / 2 + _screen.width / 2);
    // The page at the centre goes to x = -345, just past the left edge, while the next one takes
    // the centre. The index has to change between the two calls.
    slide(_pages[_current], dx);
    ++_current;
    slide(_pages[_current], dx);
    _leftArrow->setVisible(true);
    _rightArrow->setVisible(_current != kPages);
}

void GameIntro::onClickLeft() {
    // Page 1 has nothing before it, and 0 means the book is still sliding in.
    if (_current <= 1 || _current > kPages) return;
    UICommonInterface::playEffectOfGeneralBtn();
    const float dx = kPageSide / 2 + _screen.width / 2;
    slide(_pages[_current], dx);
    --_current;
    slide(_pages[_current], dx);
    _leftArrow->setVisible(_current != 1);
    _rightArrow->setVisible(true);
}

void GameIntro::onTouchEnd(eng::Vec2 world) {
    // The frame's box is in the layer's coordinates, so the touch is converted first. Where the
    // touch began does not matter: a drag from the page to the outside closes the book as well.
    const eng::Vec2 at = convertToNodeSpace(world);
    if (_touchFrame && _touchFrame->getBoundingBox().contains(at)) return;
    UICommonInterface::playEffectOfGeneralBtn();
    removeFromParent();
}
