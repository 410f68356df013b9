#pragma once

#include <string>
#include <vector>

#include "engine/ui/TextField.h"
#include "features/social/chat/ChatInfo.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Panel;
class Text;
class TextField;
class Widget;
} // namespace eng

// The chat panel. Collapsed it shows the latest line; expanded it has four pages (world, private, guild,
// ranked room), each with its list, an input line and send. The same panel serves the home screen and the
// two battles, which differ in their collapsed form and in how far the keyboard lifts the input.
class Chat : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_liaoTian_YiJi.csb";
    static constexpr const char* kArrowEffect = "tx_liaoTianJianTou.csb";
    static constexpr const char* kArrowClip = "animation_liaoTianJianTou";
    static constexpr const char* kPageOn = "rwYQ3.png";
    static constexpr const char* kPageOff = "rwYQ1.png";
    static constexpr std::size_t kListLimit = 100; // items a page's list keeps
    static constexpr std::size_t kDrawLimit = 99;  // lines drawn at one update
    static constexpr float kLineWidth = 720;
    static constexpr float kLineHeight = 26;
    static constexpr float kFontSize = 24;

    enum class RootType : int {
        Home = 1,
        CardBattle = 2,
        RealTimeBattle = 3
    };

    static eng::Ptr<Chat> create(RootType root);
    explicit Chat(RootType root) : WndBase(kLayout, Placement::ByCreator), _root(root) {}

    // Part of its scene rather than opened: open while it is up in the running scene.
    bool isOpened() const override { return isRunning() && isVisible(); }
    // Folds the panel away (the town and the header call it on every touch).
    void onBtnTakeBack();
    void setChatType(ChatChannel page) { _chatType = page; }
    ChatChannel getChatType() const { return _chatType; }
    bool isExpanded() const { return !_collapsed; }

    // The channel's label in front of a string, and the channel's colour of a line's name or text part.
    static std::string getAimMsgByType(ChatChannel channel, const std::string& text);
    static eng::Color4 getAimMsgColorByType(ChatChannel channel, bool textPart);
    // "name: text", with the private forms "@target: text" (sent) and "name@you: text" (received).
    static std::string getBaseStrMsgByInfo(const ChatInfo& line, int myRoleId);
    // The name part of a drawn line, as above but ending in ":".
    static std::string namePartOf(const ChatInfo& line, const std::string& myName);

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;

    void showInfo(bool expanded);
    void onBtnChatByType(ChatChannel page);
    void drawPageButtons();
    void update();
    void updatePage(ChatChannel page);
    void redDots();
    eng::Ptr<eng::Widget> getLayoutByInfo(const ChatInfo& line, ChatChannel page);
    void setLayout_chat(eng::Widget* layout, const ChatInfo& line, ChatChannel page);
    void setLayout_richText(eng::Widget* layout, const ChatInfo& line);
    void addItemLayout(eng::ListView* list, eng::Ptr<eng::Widget> item);
    void updateShowStatic(const ChatInfo& last);
    void placeCardLine();
    void onBtnSend();
    void bindField(eng::TextField* field);
    void textFieldEvent(eng::TextField* field, eng::TextField::EventType type);
    void onNameTouched(eng::Widget* label);
    eng::ListView* listOf(ChatChannel page) const;
    void addArrow(eng::Widget* host, float dy, float rotation);

    RootType _root;
    ChatChannel _chatType = ChatChannel::World;
    bool _collapsed = true;
    bool _loaded = false;
    float _lift = 0;   // how far the input rises above a keyboard that covers the screen
    float _lifted = 0; // how far it has risen for the field now attached
    eng::TextField* _activeField = nullptr;

    eng::Widget* _backdrop = nullptr;
    eng::ImageView* _homeBar = nullptr;
    eng::Text* _homeLine = nullptr;
    eng::ImageView* _homeArrow = nullptr;
    eng::Panel* _expanded = nullptr;
    eng::ImageView* _input = nullptr;
    eng::ImageView* _publicBar = nullptr;
    eng::ImageView* _privateBar = nullptr;
    eng::ImageView* _targetBar = nullptr;
    eng::TextField* _publicText = nullptr;
    eng::TextField* _privateText = nullptr;
    eng::TextField* _target = nullptr;
    eng::Button* _send = nullptr;
    eng::Button* _pages[4] = {};
    eng::ImageView* _dots[4] = {};
    eng::ListView* _lists[4] = {};
    eng::Button* _fold = nullptr;
    eng::Button* _foldClose = nullptr;
    eng::Panel* _cardPanel = nullptr;
    eng::Text* _cardName = nullptr;
    eng::Text* _cardText = nullptr;
    eng::Text* _cardHint = nullptr; // what the strip is for, until its first line comes
    eng::ImageView* _battleBar = nullptr;
    eng::Text* _battleLine = nullptr;
    eng::ImageView* _battleArrow = nullptr;
    std::vector<eng::Widget*> _nameLabels;
};
