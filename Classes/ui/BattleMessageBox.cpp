/*
 * Shows a modal box over the battle, either a message with up to two buttons or the question and
 * outcome of a hero's capture. create hands the new box to initMessage, which stores the kind and
 * callbacks, fills the texts and ends with showBtnByType, where the parts for that kind are shown.
 * The capture kinds take their content from the shared capture_() data instead of the text. A
 * button or a timer ends the box; _answered lets just one of them count, and its callback runs
 * before the box closes.
 */
#include "ui/BattleMessageBox.h"

#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"
#include "ui/MessageText.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"

#include <utility>

namespace {

// The values are the ids handed to uitext::get, so changing one changes which text appears.
enum UIText {
    ContinueText = 3,
    ExitText = 43,
    GiveUpText = 10062,
    FightOnText = 10063,
    EscapedText = 10077,
    CaughtText = 10078,
    FallenText = 10079,
};

// Heights of the lines in the layout, for one, two and three lines.
constexpr float kOneLineY = 679;
// Indexed by line, the first line first.
constexpr float kTwoLinesY[2] = {716, 631};
constexpr float kThreeLinesY[3] = {748, 678, 602};
// A notice that closes by itself has no button row: its sheet holds the lines alone, around their
// middle.
constexpr float kAutoCloseSheetHeight = 300;
constexpr float kAutoCloseSheetY = 675;

} // namespace

// A single Capture lives until the program ends and is shared by all boxes. It has to be filled
// before create, because initMessage reads it at once for the capture kinds.
BattleMessageBox::Capture& BattleMessageBox::capture_() {
    static Capture capture;
    return capture;
}

BattleMessageBox::BattleMessageBox() : WndBase(kLayout, Placement::ByCreator) {}

// Empty text gives null for every kind, so a capture box needs some text as well, even though it
// doesn't show it.
eng::Ptr<BattleMessageBox> BattleMessageBox::create(const std::string& text, Kind kind, Callback onContinue,
                                                    Callback onExit) {
    eng::Ptr<BattleMessageBox> box = make<BattleMessageBox>();
    if (!box || !box->initMessage(text, kind, std::move(onContinue), std::move(onExit))) return nullptr;
    return box;
}

bool BattleMessageBox::init() {
    // Nothing of the battle below hears a touch while the question is open.
    eng::Director::get().getEventDispatcher().setModal(this, true);
    eng::Node* panel = find<eng::Widget>("Panel_1");
    _sheet = findIn<eng::ImageView>(panel, "Image_1");
    _sheet->setTouchEnabled(true);
    _text[0] = findIn<eng::Text>(panel, "Text_1");
    _text[1] = findIn<eng::Text>(panel, "Text_2");
    _text[2] = findIn<eng::Text>(panel, "Text_3");
    _exitBtn = findIn<eng::Button>(panel, "Button_3");
    _exitLabel = findIn<eng::Text>(_exitBtn, "Text_4");
    _continueBtn = findIn<eng::Button>(panel, "Button_2");
    _continueLabel = findIn<eng::Text>(_continueBtn, "Text_5");
    _capturePanel = findIn<eng::ImageView>(panel, "Image_3");
    _captureBtn = findIn<eng::Button>(_capturePanel, "Button_5");
    _captureBtn->setTag(kCaptureTag);
    _skipBtn = findIn<eng::Button>(_capturePanel, "Button_4");
    _question = findIn<eng::ImageView>(_capturePanel, "Image_3_1");
    _result = findIn<eng::ImageView>(_capturePanel, "Image_3_2");
    _heroPicture = findIn<eng::ImageView>(_question, "Image_3_1_3");
    _heroGround = findIn<eng::ImageView>(_question, "Image_3_1_2");
    _enemyName = findIn<eng::Text>(_question, "Text_3_3");
    _heroName = findIn<eng::Text>(_question, "Text_3_5");
    _heroName2 = findIn<eng::Text>(_question, "Text_3_8");
    _resultText = findIn<eng::Text>(_result, "Text_6");
    _resultName = findIn<eng::Text>(_result, "Text_7");
    _resultGround = findIn<eng::ImageView>(_result, "Image_3_2_1");
    _resultPicture = findIn<eng::ImageView>(_result, "Image_3_2_2");
    // The layout positions are saved because setShowForCaptureReuslt swaps the two lines and needs
    // the original places.
    _resultTextAt = _resultText->getPosition();
    _resultNameAt = _resultName->getPosition();
    for (eng::Button* b : {_exitBtn, _continueBtn, _captureBtn, _skipBtn})
        listen(b);
    return true;
}

bool BattleMessageBox::initMessage(const std::string& text, Kind kind, Callback onContinue, Callback onExit) {
    if (text.empty()) return false;
    _kind = kind;
    // Stored before a timer can start, since the timer and the buttons call them later.
    _continue = std::move(onContinue);
    _exit = std::move(onExit);
    if (kind == Kind::CaptureAsk) {
        setShowForCapture();
        setUIShowType(UIShowType::BattleMessageBoxCapture);
    } else if (kind == Kind::CaptureResult) {
        // The outcome offers no buttons and closes after kResultSeconds, trying _exit before
        // _continue.
        setShowForCaptureReuslt();
        closeAfter(kResultSeconds, true);
    } else {
        setShow(text);
        adjustShowPos();
    }
    // Comes last: it depends on _kind and, for AutoClose, resizes the sheet and starts that kind's
    // timer.
    showBtnByType();
    return true;
}

// _text has three fields, so this relies on battleLines returning no more than three lines.
void BattleMessageBox::setShow(const std::string& text) {
    const std::vector<std::string> lines = msgtext::battleLines(text);
    _lines = static_cast<int>(lines.size());
    for (int i = 0; i < _lines; ++i)
        _text[i]->setString(lines[i]);
}

// Fields beyond _lines are hidden, and the visible ones move to the heights for that number of
// lines: two lines go to 716 and 631. It needs _lines, so setShow has to run first.
void BattleMessageBox::adjustShowPos() {
    for (int i = 0; i < 3; ++i)
        _text[i]->setVisible(i < _lines);
    if (_lines == 1) {
        _text[0]->setPositionY(kOneLineY);
    } else if (_lines == 2) {
        for (int i = 0; i < 2; ++i)
            _text[i]->setPositionY(kTwoLinesY[i]);
    } else {
        for (int i = 0; i < 3; ++i)
            _text[i]->setPositionY(kThreeLinesY[i]);
    }
}

void BattleMessageBox::showBtnByType() {
    // Half the window width. A button shown alone moves there, while a pair keeps its places from
    // the layout.
    const float centre = eng::Director::get().getWinSize().width / 2;
    switch (_kind) {
    case Kind::Continue:
    case Kind::Exit:
    case Kind::ContinueExit:
    case Kind::AutoClose:
    case Kind::FightOnGiveUp: {
        _capturePanel->setVisible(false);
        // FightOnGiveUp uses the same two buttons under other labels: continue means fight on and
        // exit means give up. For AutoClose both flags are false, so no button shows.
        const bool showContinue =
            _kind == Kind::Continue || _kind == Kind::ContinueExit || _kind == Kind::FightOnGiveUp;
        const bool showExit =
            _kind == Kind::Exit || _kind == Kind::ContinueExit || _kind == Kind::FightOnGiveUp;
        _continueBtn->setVisible(showContinue);
        _exitBtn->setVisible(showExit);
        _continueLabel->setString(uitext::get(_kind == Kind::FightOnGiveUp ? FightOnText : ContinueText));
        _exitLabel->setString(uitext::get(_kind == Kind::FightOnGiveUp ? GiveUpText : ExitText));
        _continueLabel->setVisible(true);
        _exitLabel->setVisible(true);
        if (_kind == Kind::Continue) _continueBtn->setPositionX(centre);
        if (_kind == Kind::Exit) _exitBtn->setPositionX(centre);
        if (_kind == Kind::AutoClose) {
            // The width is read back and kept; only the height changes.
            _sheet->setContentSize({_sheet->getContentSize().width, kAutoCloseSheetHeight});
            _sheet->setPositionY(kAutoCloseSheetY);
            onAutoRemove();
        }
        break;
    }
    case Kind::CaptureAsk: {
        _continueBtn->setVisible(false);
        _exitBtn->setVisible(false);
        // Question and outcome sit in the same panel, so one is hidden when the other shows.
        _result->setVisible(false);
        _capturePanel->setVisible(true);
        _question->setVisible(true);
        // The player may take the hero or let him go; either answer closes the question.
        _captureBtn->setVisible(true);
        _skipBtn->setVisible(true);
        // The picture name is built from the hero id: "h1" gives "tx_h1.png".
        std::string picture = "tx_" + capture_().heroId + ".png";
        GameTools::checkSpriteName(picture);
        _heroPicture->loadTexture(picture);
        UICommonInterface::setImgBgofHero(capture_().heroGrade, _heroGround);
        break;
    }
    case Kind::CaptureResult:
        // The element type is spelled out because the list mixes button and image pointers, from
        // which none could be deduced. With all the buttons hidden, only the timer from
        // initMessage ends this box.
        for (eng::Widget* w :
             std::initializer_list<eng::Widget*>{_continueBtn, _exitBtn, _question, _skipBtn, _captureBtn})
            w->setVisible(false);
        _capturePanel->setVisible(true);
        _result->setVisible(true);
        showResultHero();
        break;
    }
}

// The hero the outcome is about, in colour when taken and in grey when he got away.
void BattleMessageBox::showResultHero() {
    // Without a hero id there is no picture to name, so the ground is hidden and the rest is
    // skipped.
    _resultGround->setVisible(!capture_().heroId.empty());
    if (capture_().heroId.empty()) return;
    std::string picture = "tx_" + capture_().heroId + ".png";
    GameTools::checkSpriteName(picture);
    _resultPicture->loadTexture(picture);
    _resultPicture->setGrey(!capture_().caught);
    UICommonInterface::setImgBgofHero(capture_().heroGrade, _resultGround);
}

void BattleMessageBox::setShowForCapture() {
    // The question mentions the hero in two places, so both fields get the same name.
    _enemyName->setString(capture_().enemyName);
    _heroName->setString(capture_().heroName);
    _heroName2->setString(capture_().heroName);
}

// A hero that got away swaps the two lines, so the outcome reads first.
void BattleMessageBox::setShowForCaptureReuslt() {
    const Capture& c = capture_();
    _resultName->setString(c.heroName);
    // caught is tested first, so ownHeroDied matters only when the capture failed. Both branches
    // place the lines from the saved positions, which makes the result independent of where they
    // stood before.
    if (c.caught) {
        _resultText->setString(uitext::get(CaughtText));
        _resultText->setPosition(_resultTextAt);
        _resultName->setPosition(_resultNameAt);
        return;
    }
    // Only the text for the player's own fallen hero is given a line break.
    const std::string text = uitext::get(c.ownHeroDied ? FallenText : EscapedText);
    _resultText->setString(c.ownHeroDied ? uitext::withFirstLineBreak(text) : text);
    _resultName->setPosition(_resultTextAt);
    _resultText->setPosition(_resultNameAt);
}

void BattleMessageBox::onAutoRemove() {
    closeAfter(kAutoCloseSeconds, true);
}

void BattleMessageBox::closeAfter(float seconds, bool exitFirst) {
    eng::WeakPtr<BattleMessageBox> self(this);
    // The box may be gone or already answered when the delay ends; in both cases the timer does
    // nothing. Otherwise it counts as the answer, and later taps are ignored.
    runAction(eng::Sequence::create({eng::Delay::create(seconds), eng::Call::create([self, exitFirst] {
                                         BattleMessageBox* box = self.get();
                                         if (!box || std::exchange(box->_answered, true)) return;
                                         eng::Ptr<BattleMessageBox> keep(box);
                                         // One callback runs at most. With exitFirst it is _exit,
                                         // or _continue when _exit is empty, so a creator who
                                         // passed a single callback is still told.
                                         const Callback& first = exitFirst ? box->_exit : box->_continue;
                                         const Callback& second = exitFirst ? box->_continue : box->_exit;
                                         if (first)
                                             first();
                                         else if (second)
                                             second();
                                         box->close(true);
                                     })}));
}

// _answered is set before the callback runs, so a second tap or a late timer does nothing. keep
// holds the box alive in case the callback drops the last other reference; without it close would
// run on a destroyed object.
void BattleMessageBox::onBtnContinue() {
    if (std::exchange(_answered, true)) return;
    eng::Ptr<BattleMessageBox> keep(this);
    if (_continue) _continue();
    close(true);
}

// Works like onBtnContinue. An empty _exit just closes the box; there is no fallback to the other
// callback as in closeAfter.
void BattleMessageBox::onBtnExit() {
    if (std::exchange(_answered, true)) return;
    eng::Ptr<BattleMessageBox> keep(this);
    if (_exit) _exit();
    close(true);
}

void BattleMessageBox::onTouchEnded(eng::Widget* widget) {
    // Taking the hero counts as continue and skipping him as exit, so the creator gets a capture
    // answer through the same two callbacks. Touches on other widgets are ignored.
    if (widget == _continueBtn || widget == _captureBtn) {
        UICommonInterface::playEffectOfClickTollgateOrLabel();
        onBtnContinue();
    } else if (widget == _exitBtn || widget == _skipBtn) {
        UICommonInterface::playEffectOfClickTollgateOrLabel();
        onBtnExit();
    }
}
