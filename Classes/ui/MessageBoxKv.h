#pragma once
// The general message box: a tip from the tips table by number, or a ready text, with one of four
// button sets and an ensure and a cancel callback. With an owner, the callbacks run only while that
// window lives, so a box outliving the window that asked is harmless.
//
//     MessageBoxKv::show(Tip::NoAnswer);
//     MessageBoxKv::show({.text = "Sell it?", .buttons = BtnType::EnsureCancel, .owner = this,
//                         .onEnsure = [this] { sell(); }});
//
// init binds the layout's nodes by name (the visitNode step) and installs the tap-outside cancel.

#include "ui/WndBase.h"

#include <functional>
#include <string>

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

// Tips the window framework itself shows.
enum class Tip : int {
    NoAnswerShort = 3, // the server did not answer (short waits)
    NoAnswer = 13,     // the server did not answer
};

// Button set of a message box.
enum class BtnType : int {
    Ensure = 0,       // one ensure button
    Cancel = 1,       // one cancel button
    EnsureCancel = 2, // both
    AutoClose = 3,    // none: the box closes itself after a moment
};

// Which dialog `showDelay` makes.
enum class MType : int {
    MessageBox = 0,
    BattleMessageBox = 1,
};

class MessageBoxKv : public WndBase {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kLayout = "ui_tongYong_TiShiKuang.csb";
    static constexpr const char* kNodeName = "msgBox";
    static constexpr int kEnsureTag = 10000; // the tutorial finds the ensure button by it
    static constexpr float kAutoCloseSeconds = 1.5f;
    // Notices (boxes with no answer waited for) that may stand at once; a box with an answer always opens.
    static constexpr int kMaxNotices = 3;

    struct Request {
        std::string text; // a ready text; when empty, the tip below
        int tip = 0;
        BtnType buttons = BtnType::Ensure;
        eng::Node* owner = nullptr;
        Callback onEnsure;
        Callback onCancel;
    };

    static eng::Ptr<MessageBoxKv> create(const std::string& text, BtnType type, Callback ensure = {},
                                         Callback cancel = {});
    // Tip number tipId + offset, above waiting overlays. False when nothing is shown (no such tip, no
    // running scene).
    static bool show(int tipId, int offset, BtnType type, Callback ensure = {}, Callback cancel = {});
    static bool show(int tipId, BtnType type = BtnType::Ensure, Callback ensure = {}, Callback cancel = {});
    static bool show(Tip tip, BtnType type = BtnType::Ensure, Callback ensure = {}, Callback cancel = {});
    // A ready text, above ordinary message boxes.
    static bool show(const std::string& text, BtnType type, Callback ensure = {}, Callback cancel = {});
    // Every show above ends here. A notice that is showing already, or that would stand past
    // kMaxNotices others, is not opened again: that counts as shown.
    static bool show(const Request& request);
    // Above the tutorial overlay.
    static bool show_huoDong(const std::string& text, BtnType type, Callback ensure = {},
                             Callback cancel = {});
    // A message box or a battle dialog on the given parent.
    static bool showDelay(const std::string& text, eng::Node* parent, MType kind, BtnType type,
                          Callback ensure = {}, Callback cancel = {});

    MessageBoxKv();

    virtual bool initMessage(const std::string& text, BtnType type, Callback ensure, Callback cancel);
    void onBtnEnsure();
    void onBtnCancel();
    BtnType getBtnType() const { return _type; }

private:
    static bool place(eng::Ptr<MessageBoxKv> box, eng::Node* parent, int zAbove);
    // Whether a notice of that text may open over the scene's other message boxes.
    static bool roomForNotice(const eng::Node* scene, const std::string& text);
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void showButtons();
    void disableButtons();
    void runCallback(const Callback& callback) const;

    std::string _text;
    BtnType _type = BtnType::Ensure;
    Callback _ensure;
    Callback _cancel;
    bool _answered = false;
    bool _hasOwner = false;
    eng::WeakPtr<eng::Node> _owner;
    eng::ImageView* _background = nullptr;
    eng::Node* _scrollPanel = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _ensureAlone = nullptr;
    eng::Button* _ensurePaired = nullptr;
    eng::Button* _cancelBtn = nullptr;
    eng::Text* _text1 = nullptr;
    eng::Text* _text2 = nullptr;
};
