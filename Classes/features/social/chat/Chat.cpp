/*
 * Shows the chat as a one-line strip that unfolds into a panel with four pages, placed differently
 * for the home screen, the card battle and the real-time battle. Arriving lines wait in
 * ChatManager's buffers; an event makes update() move them into the history, draw them as rows and
 * put the newest world line on the strip. Touches all come through onTouchEnded(), which folds the
 * panel, changes page, picks a private partner or sends. What is typed leaves through onBtnSend(),
 * called by the button and also when a text field gives up the keyboard.
 */
#include "features/social/chat/Chat.h"

#include <algorithm>

#include "battle/stats/PvpBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "core/notice/noticeDataInteract.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"
#include "features/social/chat/ChatDataInteract.h"
#include "features/social/chat/ChatManager.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"

namespace {

constexpr const char* kNameLabel = "heroId";
constexpr int kTextYou = 10040;
constexpr float kHomeRaise = 100;
constexpr float kBattleRaise = 35.8f;
// In the card battle the pages stand higher still: their list then covers the enemy row's names whole,
// the page buttons lie over the cards' pictures, clear of every name, and the input row ends above the
// skill panel's caption instead of cutting it in half.
constexpr float kCardBattleRaise = kBattleRaise + 60;
constexpr float kCardLineGap = 8; // between the strip's sender part and its text
// How far the input area moves up for a keyboard that covers the screen; init() picks one of the
// two by root and textFieldEvent() moves back by the same amount.
constexpr float kHomeLift = 864;
constexpr float kBattleLift = 968;
constexpr float kKeyboardSeconds = 0.3f;
constexpr float kKeyboardShownAbove = 640; // the input area rises above this while the keyboard is up
constexpr float kNameX = 10;
constexpr float kTextGap = 12;
constexpr float kLinePad = 5;
constexpr float kRichWidth = 690;
constexpr float kRichHeight = 32;
constexpr float kHomeArrowDrop = 30;
// This order is shared by index with the button, dot and list names in init() and the unread flags
// in redDots(); changing it means changing all of them.
constexpr ChatChannel kPages[4] = {ChatChannel::World, ChatChannel::Private, ChatChannel::Guild,
                                   ChatChannel::Qualifying};

// The channel's label before a line ("[Guild]" ...), a text index of the shared text table.
enum ChannelLabelText : int {
    kLabelWorld = 10316,
    kLabelPrivate = 10317,
    kLabelGuild = 10318,
    kLabelQualifying = 10319,
    kLabelSystem = 10350,
    kLabelCustomerService = 10351,
};

// Line colours: a channel's label keeps white and its text takes the channel's colour; the system and
// customer-service channels colour their whole line.
constexpr eng::Color4 kPlainLine{255, 255, 255};
constexpr eng::Color4 kPrivateText{255, 68, 255};
constexpr eng::Color4 kGuildText{0, 255, 48};
constexpr eng::Color4 kQualifyingText{255, 0, 0};
constexpr eng::Color4 kSystemLine{255, 57, 66};
constexpr eng::Color4 kCustomerServiceLine{255, 223, 108};

// World and any channel without a case of its own get the world label.
int labelTextOf(ChatChannel channel) {
    switch (channel) {
    case ChatChannel::Private:
        return kLabelPrivate;
    case ChatChannel::Guild:
        return kLabelGuild;
    case ChatChannel::Qualifying:
        return kLabelQualifying;
    case ChatChannel::System:
        return kLabelSystem;
    case ChatChannel::CustomerService:
        return kLabelCustomerService;
    default:
        return kLabelWorld;
    }
}

std::string chinese(int id) {
    return ChineseCfg::getInstance()->getChinese(id);
}

} // namespace

eng::Ptr<Chat> Chat::create(RootType root) {
    return make<Chat>(root);
}

std::string Chat::getAimMsgByType(ChatChannel channel, const std::string& text) {
    // Each label carries its own separator.
    return chinese(labelTextOf(channel)) + text;
}

// textPart chooses between the part before the message and the message itself. It makes no
// difference for the system and customer-service channels, nor for the default case, which is
// white throughout.
eng::Color4 Chat::getAimMsgColorByType(ChatChannel channel, bool textPart) {
    switch (channel) {
    case ChatChannel::Private:
        return textPart ? kPrivateText : kPlainLine;
    case ChatChannel::Guild:
        return textPart ? kGuildText : kPlainLine;
    case ChatChannel::Qualifying:
        return textPart ? kQualifyingText : kPlainLine;
    case ChatChannel::System:
        return kSystemLine;
    case ChatChannel::CustomerService:
        return kCustomerServiceLine;
    default:
        return kPlainLine;
    }
}

// Builds the one-line form for the strip. For a private line the role id tells the direction:
// one's own reads "@Bob: hi", one received reads "Ann@", the word for "you", then ": hi".
// updateShowStatic() splits the card strip at the ": " written here, so the separator must stay
// the same in both places.
std::string Chat::getBaseStrMsgByInfo(const ChatInfo& line, int myRoleId) {
    if (line.chatType == ChatChannel::Private) {
        if (line.sendRoleId == myRoleId) return "@" + line.accepterName + ": " + line.sendMsg;
        return line.sendRoleName + "@" + chinese(kTextYou) + ": " + line.sendMsg;
    }
    return line.sendRoleName + ": " + line.sendMsg;
}

// The row form of the sender part, without the message. Here the direction of a private line comes
// from comparing the accepter's name with one's own, not from ids. No space follows the colon,
// since setLayout_chat() leaves a gap of its own between the two labels.
std::string Chat::namePartOf(const ChatInfo& line, const std::string& myName) {
    if (line.chatType != ChatChannel::Private) return line.sendRoleName + ":";
    if (line.accepterName != myName) return "@" + line.accepterName + ":";
    return line.sendRoleName + "@" + chinese(kTextYou) + ":";
}

// Binds the layout's widgets, places them for the root, then hooks up input and events and draws
// what is already stored. The node names must match the layout, because the widgets found are used
// straight away.
bool Chat::init() {
    _backdrop = find<eng::Widget>("0");
    _homeBar = find<eng::ImageView>("Image_1");
    _homeLine = findIn<eng::Text>(_homeBar, "Text_1");
    _homeArrow = findIn<eng::ImageView>(_homeBar, "Image_1_2");
    _expanded = find<eng::Panel>("Panel_1");
    _input = findIn<eng::ImageView>(_expanded, "Image_2");
    _publicBar = findIn<eng::ImageView>(_input, "Image_2_1");
    _publicText = findIn<eng::TextField>(_publicBar, "TextField_3");
    _privateBar = findIn<eng::ImageView>(_input, "Image_2_6");
    _privateText = findIn<eng::TextField>(_privateBar, "TextField_1");
    _targetBar = findIn<eng::ImageView>(_input, "Image_2_7");
    _target = findIn<eng::TextField>(_targetBar, "TextField_2");
    _send = findIn<eng::Button>(_input, "Button_2_2");
    const char* pageButtons[4] = {"Button_2_4", "Button_2_5", "Button_2_6", "Button_2_7"};
    // The world page has no red dot, so its entry stays null and code that walks all four pages
    // has to test for it.
    const char* dots[4] = {nullptr, "Image_2_5_2", "Image_2_6_2", "Image_2_7_2"};
    const char* lists[4] = {"ListView_4", "ListView_1", "ListView_2", "ListView_5"};
    auto* listArea = findIn<eng::ImageView>(_expanded, "Image_2_3");
    for (int i = 0; i < 4; ++i) {
        _pages[i] = findIn<eng::Button>(_expanded, pageButtons[i]);
        if (dots[i]) {
            _dots[i] = findIn<eng::ImageView>(_pages[i], dots[i]);
            _dots[i]->setVisible(false);
        }
        _lists[i] = findIn<eng::ListView>(listArea, lists[i]);
        listen(_pages[i]);
    }
    _fold = findIn<eng::Button>(listArea, "Button_2_3_2");
    _foldClose = findIn<eng::Button>(listArea, "Button_2_3_3");
    _cardPanel = find<eng::Panel>("Panel_2");
    _cardName = findIn<eng::Text>(_cardPanel, "Text_8");
    _cardText = findIn<eng::Text>(_cardName, "Text_9");
    _cardHint = findIn<eng::Text>(_cardPanel, "Text_tip");
    _battleBar = find<eng::ImageView>("Image_11");
    _battleLine = findIn<eng::Text>(_battleBar, "Text_9");
    _battleArrow = findIn<eng::ImageView>(_battleBar, "Image_11_1");
    _cardName->setString("");
    _cardText->setString("");
    _battleLine->setString("");
    _cardPanel->setVisible(false);
    _battleBar->setVisible(false);
    _homeBar->setVisible(false);
    _homeLine->setLocalZOrder(1);
    // The casts give the list's elements one common type, without which the range loop's braced
    // list would not compile.
    for (eng::Widget* w : {static_cast<eng::Widget*>(_homeBar), static_cast<eng::Widget*>(_homeArrow),
                           static_cast<eng::Widget*>(_cardPanel), static_cast<eng::Widget*>(_battleBar),
                           static_cast<eng::Widget*>(_send), static_cast<eng::Widget*>(_fold),
                           static_cast<eng::Widget*>(_foldClose), _backdrop})
        listen(w);

    _expanded->setVisible(false);
    // The raises are added to the positions the layout gives, so this must run once per window. In
    // both battles the backdrop takes touches, which lets a tap beside the open panel fold it; on
    // the home screen it is switched off.
    switch (_root) {
    case RootType::Home:
        _expanded->setPositionY(_expanded->getPositionY() + kHomeRaise);
        _homeBar->setPositionY(_homeBar->getPositionY() + kHomeRaise);
        _lift = kHomeLift;
        _homeBar->setVisible(true);
        _backdrop->setTouchEnabled(false);
        _backdrop->setVisible(false);
        break;
    case RootType::CardBattle:
        _expanded->setPositionY(_expanded->getPositionY() + kCardBattleRaise);
        _lift = kBattleLift;
        _cardPanel->setVisible(true);
        _backdrop->setVisible(false);
        _backdrop->setTouchEnabled(true);
        break;
    case RootType::RealTimeBattle:
        _expanded->setPositionY(_expanded->getPositionY() + kBattleRaise);
        _lift = kBattleLift;
        _battleBar->setVisible(true);
        _pages[3]->setVisible(true);
        _backdrop->setVisible(false);
        _backdrop->setTouchEnabled(true);
        // A real-time battle starts on the qualifying page; the choice has to be made before
        // onBtnChatByType() below applies _chatType to the buttons, bars and lists.
        _chatType = ChatChannel::Qualifying;
        break;
    }
    onBtnChatByType(_chatType);
    for (auto* field : {_publicText, _privateText, _target})
        bindField(field);

    // The widgets' own pictures are replaced by an empty one and an animated arrow is drawn on
    // top, while the widgets themselves go on taking the touches.
    _fold->loadTextures(GameTools::kEmptyPicture, GameTools::kEmptyPicture, "");
    addArrow(_fold, 0, 0);
    _homeArrow->loadTexture(GameTools::kEmptyPicture);
    addArrow(_homeArrow, -kHomeArrowDrop, 0);
    _battleArrow->loadTexture(GameTools::kEmptyPicture);
    addArrow(_battleArrow, 0, 180);

    listenTo(DataChange::ChatLineArrived, [this] { update(); });
    listenTo(DataChange::ChatRedDots, [this] { redDots(); });
    // Draws the stored history once, without waiting for a new line to arrive; later calls add
    // only what has come in since.
    update();
    return true;
}

// Centres the looping arrow on its host, moved by dy and turned by rotation degrees. When the
// effect can't be loaded the host simply stays without an arrow.
void Chat::addArrow(eng::Widget* host, float dy, float rotation) {
    auto arrow = eng::EffectLoader::load(kArrowEffect);
    if (!arrow) return;
    const auto size = host->getContentSize();
    arrow->setAnchorPoint({0.5f, 0.5f});
    arrow->setPosition({size.width / 2, size.height / 2 + dy});
    arrow->setRotation(rotation);
    host->addChild(arrow);
    if (auto* timeline = eng::EffectLoader::timelineOf(arrow.get())) timeline->play(kArrowClip, true);
}

// Keeps the strip and the panel exclusive: folded, the strip of the current root shows; expanded,
// all three strips are hidden. The backdrop joins the panel only in battles. The window is entered
// in UIShowMgr on unfolding and taken out on folding, so both directions should go through here.
void Chat::showInfo(bool expanded) {
    _collapsed = !expanded;
    const bool battle = _root != RootType::Home;
    _homeBar->setVisible(!expanded && _root == RootType::Home);
    _cardPanel->setVisible(!expanded && _root == RootType::CardBattle);
    _battleBar->setVisible(!expanded && _root == RootType::RealTimeBattle);
    _expanded->setVisible(expanded);
    _backdrop->setVisible(expanded && battle);
    if (expanded) {
        UIShowMgr::getInstance()->setCurUIType(UIShowType::Chat, this, false);
    } else {
        UIShowMgr::getInstance()->removeUIType(UIShowType::Chat, this, false);
    }
}

// A visible home bar or card strip means the panel is already folded, and there is nothing to take
// back.
void Chat::onBtnTakeBack() {
    if (_homeBar->isVisible() || _cardPanel->isVisible()) return;
    showInfo(false);
}

void Chat::onTouchEnded(eng::Widget* widget) {
    if (widget == _homeBar || widget == _homeArrow || widget == _cardPanel || widget == _battleBar) {
        playClickSound();
        showInfo(true);
    } else if (widget == _fold || widget == _foldClose) {
        playClickSound();
        onBtnTakeBack();
    } else if (widget == _send) {
        playClickSound();
        onBtnSend();
    } else if (widget == _backdrop) {
        if (_collapsed || _root == RootType::Home) return;
        const eng::Vec2 at = widget->getTouchEndPosition();
        // The touch point is brought into the panel's own coordinates, so the test against its
        // size holds whatever raise init() gave it. A point exactly on the edge counts as inside.
        const eng::Vec2 local = _expanded->convertToNodeSpace(at);
        const auto size = _expanded->getContentSize();
        const bool inside = local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
        // While the keyboard holds the input area above the limit, a tap outside does not fold the
        // panel; it may just be meant to end the typing.
        if (!inside && _input->convertToWorldSpace({0, 0}).y < kKeyboardShownAbove) {
            playClickSound();
            showInfo(false);
        }
    } else if (std::find(_nameLabels.begin(), _nameLabels.end(), widget) != _nameLabels.end()) {
        onNameTouched(widget);
    } else {
        for (int i = 0; i < 4; ++i) {
            if (widget != _pages[i]) continue;
            UICommonInterface::playEffectOfGeneralBtn();
            // Opening a page counts as reading it. redDots() has already lowered the unread flag
            // when it raised the dot, so hiding the dot is enough.
            if (_dots[i]) _dots[i]->setVisible(false);
            onBtnChatByType(kPages[i]);
        }
    }
}

void Chat::drawPageButtons() {
    for (int i = 0; i < 4; ++i) {
        _pages[i]->loadTextureNormal(kPages[i] == _chatType ? kPageOn : kPageOff);
    }
}

// Applies a page to buttons, input bars and lists. Unsent text is dropped on every call, even for
// the page already open, and the private page gets back the partner remembered in ChatManager,
// replacing whatever name stood in the field.
void Chat::onBtnChatByType(ChatChannel page) {
    _chatType = page;
    drawPageButtons();
    const bool isPrivate = page == ChatChannel::Private;
    _privateBar->setVisible(isPrivate);
    _targetBar->setVisible(isPrivate);
    _publicBar->setVisible(!isPrivate);
    _publicText->setString("");
    _privateText->setString("");
    for (int i = 0; i < 4; ++i)
        _lists[i]->setVisible(kPages[i] == page);
    if (isPrivate) _target->setString(ChatManager::getInstance()->getPreChatId());
}

// A channel without a page of its own falls back to the world list.
eng::ListView* Chat::listOf(ChatChannel page) const {
    for (int i = 0; i < 4; ++i)
        if (kPages[i] == page) return _lists[i];
    return _lists[0];
}

void Chat::update() {
    for (ChatChannel page :
         {ChatChannel::Private, ChatChannel::Guild, ChatChannel::World, ChatChannel::Qualifying})
        updatePage(page);
    // Set after all four pages, because each needs its stored history in the first pass; set any
    // earlier, the pages still to come would show new lines alone.
    _loaded = true;
}

// Draws a page's new lines, preceded on the first pass by its history. The history is copied
// before the buffer is added to the store; the other way round, buffered lines would be drawn
// twice.
void Chat::updatePage(ChatChannel page) {
    auto* store = ChatManager::getInstance();
    std::vector<ChatInfo> lines;
    if (!_loaded) lines = store->getChatInfo(page);
    auto& buffer = store->getChatInfoBackup(page);
    for (const ChatInfo& line : buffer) {
        lines.push_back(line);
        store->setChatInfo(line, page);
    }
    // buffer refers to the store's own list, so this is what keeps the next update from handling
    // the same lines again.
    buffer.clear();
    // Keeps the newest kDrawLimit lines: with five too many, the five oldest are skipped. They
    // have already gone to the store above, so the limit cuts the drawing and not the history.
    if (lines.size() > kDrawLimit)
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - kDrawLimit));
    if (page == ChatChannel::World && !lines.empty()) updateShowStatic(lines.back());
    auto* list = listOf(page);
    for (const ChatInfo& line : lines)
        addItemLayout(list, getLayoutByInfo(line, page));
}

// The size set here is a starting value; either branch replaces the height with the one its text
// needs.
eng::Ptr<eng::Widget> Chat::getLayoutByInfo(const ChatInfo& line, ChatChannel page) {
    auto layout = eng::Panel::create();
    layout->setContentSize({kLineWidth, kLineHeight});
    layout->setAnchorPoint({0, 1});
    if (line.rich)
        setLayout_richText(layout.get(), line);
    else
        setLayout_chat(layout.get(), line, page);
    return layout;
}

// A notice: its colour markup drawn as rich text behind the news label, which says where it comes from.
void Chat::setLayout_richText(eng::Widget* layout, const ChatInfo& line) {
    auto rich = eng::RichText::create();
    rich->setContentSize({kRichWidth, kRichHeight});
    int length = 0;
    const eng::Color4 plain = getAimMsgColorByType(ChatChannel::System, false);
    noticeDataInteract::setRichTextInfo(rich.get(), getAimMsgByType(ChatChannel::System, line.sendMsg),
                                        length, plain.rgb());
    // The height is known only after the text has been laid out, so the fixed size is lifted and
    // formatText() run before getTextSize() is read.
    rich->setFixedSize(false);
    rich->formatText();
    rich->setAnchorPoint({0, 1});
    const float height = rich->getTextSize().height + kLinePad;
    layout->setContentSize({kLineWidth, height});
    rich->setPosition({kNameX, height});
    layout->addChild(rich);
}

// Lays out an ordinary line as two labels side by side, the sender part and the message, both hung
// from the top of the row so that a message of several lines grows downwards beside the name.
void Chat::setLayout_chat(eng::Widget* layout, const ChatInfo& line, ChatChannel page) {
    const UserInfo& me = userInfo();
    const eng::Color4 nameColour = getAimMsgColorByType(line.chatType, false);
    const eng::Color4 textColour = getAimMsgColorByType(line.chatType, true);
    std::string namePart = namePartOf(line, me.name);
    // Rows of the world page carry the label of the line's own channel; the other pages go without
    // one.
    if (page == ChatChannel::World) namePart = getAimMsgByType(line.chatType, namePart);
    // The row's name carries the sender to onNameTouched(), which reads it from the touched
    // label's parent.
    layout->setName(line.sendRoleName);
    auto name = eng::Text::create(namePart, "", kFontSize);
    name->setName(kNameLabel);
    name->setAnchorPoint({0, 1});
    name->setTextColor(nameColour);
    auto text = eng::Text::create(line.sendMsg, "", kFontSize);
    const float nameWidth = name->getContentSize().width;
    // With a name 100 wide the message gets kLineWidth - 152 and starts at 122, which leaves 30
    // free at the right. The width must be set before the height is read below, as wrapping
    // decides it.
    text->setTextAreaSize({kLineWidth - nameWidth - kTextGap - kNameX * 4, 0});
    text->setTextHorizontalAlignment(eng::HAlign::Left);
    text->setAnchorPoint({0, 1});
    text->setTextColor(textColour);
    const float height =
        (line.sendMsg.empty() ? name->getContentSize().height : text->getContentSize().height) + kLinePad;
    layout->setContentSize({kLineWidth, height});
    name->setPosition({kNameX, height});
    text->setPosition({kNameX + nameWidth + kTextGap, height});
    if (line.sendRoleId != me.id) {
        name->setTouchEnabled(true);
        listen(name.get());
        // Plain pointers, which don't keep the labels alive; addItemLayout() has to strike them
        // out when it drops the row. One's own lines are left out and so can't be touched.
        _nameLabels.push_back(name.get());
    }
    layout->addChild(name);
    layout->addChild(text);
}

void Chat::addItemLayout(eng::ListView* list, eng::Ptr<eng::Widget> item) {
    list->pushBackCustomItem(std::move(item));
    // Drops the oldest rows beyond the limit. Their name labels leave _nameLabels first, while the
    // row still holds its children; otherwise onTouchEnded() would go on comparing against
    // addresses of removed labels.
    while (list->getItemCount() > kListLimit) {
        auto* first = list->getItem(0);
        for (const auto& child : first->getChildren()) {
            auto found = std::find(_nameLabels.begin(), _nameLabels.end(), child.get());
            if (found != _nameLabels.end()) _nameLabels.erase(found);
        }
        list->removeItem(0);
    }
    list->jumpToBottom();
}

// Chooses the text and colour for the strip, then writes them where the root shows them. Only the
// world page calls this, with its newest line.
void Chat::updateShowStatic(const ChatInfo& last) {
    const UserInfo& me = userInfo();
    std::string line;
    eng::Color4 colour = getAimMsgColorByType(last.chatType, false);
    if (!last.rich) {
        line = getAimMsgByType(last.chatType, getBaseStrMsgByInfo(last, me.id));
    } else if (_root == RootType::Home) {
        line = getAimMsgByType(ChatChannel::System, last.sendMsg);
        colour = getAimMsgColorByType(ChatChannel::System, false);
    } else {
        // A battle's strip shows the newest ordinary world line instead of a notice.
        const auto& history = ChatManager::getInstance()->getChatInfo(ChatChannel::World);
        // Searches from the newest line backwards. The line that caused this call is already in
        // the history, since updatePage() stores before it draws. If only notices are found, line
        // stays empty.
        auto plain =
            std::find_if(history.rbegin(), history.rend(), [](const ChatInfo& l) { return !l.rich; });
        if (plain != history.rend()) {
            line = getAimMsgByType(ChatChannel::World, getBaseStrMsgByInfo(*plain, me.id));
            colour = getAimMsgColorByType(plain->chatType, false);
        }
    }
    switch (_root) {
    case RootType::Home:
        _homeLine->setVisible(true);
        _homeLine->setString(line);
        _homeLine->setTextColor(colour);
        break;
    case RootType::CardBattle: {
        const auto cut = line.find(": ");
        // Without a separator, as with an empty line, the card strip keeps what it showed before.
        if (cut == std::string::npos) return;
        // The cut is at the first ": ", and the separator stays with the sender: "Ann: hi: there"
        // becomes "Ann: " and "hi: there".
        _cardName->setString(line.substr(0, cut + 2));
        _cardText->setString(line.substr(cut + 2));
        placeCardLine();
        break;
    }
    case RootType::RealTimeBattle:
        _battleLine->setString(line);
        break;
    }
}

void Chat::placeCardLine() {
    // The sender part takes what it needs, up to half the strip; the text part follows right after it,
    // at its middle height, and shrinks into the rest of the strip.
    const float strip = _cardPanel->getContentSize().width;
    const float left = _cardName->getPositionX();
    // Clears the width a longer name may have fixed earlier, so that the natural width of the new
    // one is measured.
    _cardName->setTextAreaSize({});
    float nameWidth = _cardName->getContentSize().width;
    const float nameHeight = _cardName->getContentSize().height;
    // On a strip 400 wide a name of 260 is held to 200; with the name starting at 10, the text
    // then gets 400 - 10 - 200 - 8 - 10 = 172.
    if (nameWidth > strip / 2) {
        nameWidth = strip / 2;
        _cardName->setTextAreaSize({nameWidth, nameHeight});
        _cardName->setShrinkToFit(true);
    }
    _cardText->setAnchorPoint({0, 0.5f});
    _cardText->setPosition({nameWidth + kCardLineGap, nameHeight / 2});
    _cardText->setTextAreaSize(
        {std::max(0.0f, strip - left - nameWidth - kCardLineGap - kNameX), nameHeight});
    _cardText->setShrinkToFit(true);
    // The hint gives way as soon as there is a line to show, and nothing here brings it back.
    _cardHint->setVisible(false);
}

// Sends what the current page's field holds and empties that field. An empty field ends the call
// quietly, so when the send button and the loss of the keyboard both lead here, the second call
// finds nothing left to send. A private line needs a partner's name too.
void Chat::onBtnSend() {
    const UserInfo& me = userInfo();
    ChatInfo line;
    line.chatType = _chatType;
    line.sendRoleId = me.id;
    line.sendRoleName = me.name;
    // Stays -1 except on the qualifying page; a private line names its receiver through
    // accepterName instead.
    line.accepterId = -1;
    if (_chatType == ChatChannel::Private) {
        if (_target->getString().empty() || _privateText->getString().empty()) return;
        line.sendMsg = _privateText->getString();
        line.accepterName = _target->getString();
        _privateText->setString("");
    } else {
        if (_publicText->getString().empty()) return;
        line.sendMsg = _publicText->getString();
        _publicText->setString("");
        // A qualifying line goes to the players of the ranked room the battle runs in.
        if (_chatType == ChatChannel::Qualifying)
            line.accepterId = PvpBattleStatistics::getInstance()->curRoomUid;
    }
    ChatDataInteract::getInstance()->send(line);
}

void Chat::bindField(eng::TextField* field) {
    field->addEventListener(
        [this, field](eng::Ref*, eng::TextField::EventType type) { textFieldEvent(field, type); });
}

// The same for the three text fields: the keyboard lifts the input area, and giving it back sends the line.
void Chat::textFieldEvent(eng::TextField* field, eng::TextField::EventType type) {
    if (type == eng::TextField::EventType::Attach) {
        // The input rises above a keyboard that covers the screen; with a desktop's it stays put.
        if (_lifted == 0 && eng::TextInput::keyboardCoversScreen()) {
            // _lifted remembers the distance actually moved, and being non-zero it stops a second
            // field from lifting the area again. Where the keyboard doesn't cover the screen it
            // stays 0 and nothing is moved back.
            _lifted = _lift;
            _input->runAction(eng::MoveBy::create(kKeyboardSeconds, {0, _lifted}));
        }
        _activeField = field;
    } else if (type == eng::TextField::EventType::Detach) {
        if (_lifted != 0) _input->runAction(eng::MoveBy::create(kKeyboardSeconds, {0, -_lifted}));
        _lifted = 0;
        _activeField = nullptr;
        onBtnSend();
        if (_chatType == ChatChannel::Private) {
            // The partner's name outlives the message: it stays in the field and is stored for the
            // next time onBtnChatByType() opens the private page.
            if (!_target->getString().empty()) ChatManager::getInstance()->setPreChatId(_target->getString());
        } else {
            field->setString("");
        }
    }
}

// Makes the touched sender the private partner. The page is changed first, because
// onBtnChatByType() fills the partner field with the remembered name and would overwrite the one
// chosen here.
void Chat::onNameTouched(eng::Widget* label) {
    playClickSound();
    if (_chatType == ChatChannel::World || _chatType == ChatChannel::Guild)
        onBtnChatByType(ChatChannel::Private);
    const std::string sender = label->getParent() ? label->getParent()->getName() : std::string();
    if (sender != userInfo().name) _target->setString(sender);
}

// Turns the unread flags into dots. A flag is used up either way: a page that is open or already
// dotted just clears it, otherwise the dot is raised as well.
void Chat::redDots() {
    auto* chat = ChatDataInteract::getInstance();
    bool* flags[4] = {nullptr, &chat->privateUnread, &chat->guildUnread, &chat->qualifyingUnread};
    // Starts at 1 because the world page at index 0 has neither flag nor dot.
    for (int i = 1; i < 4; ++i) {
        if (kPages[i] == _chatType || _dots[i]->isVisible()) {
            *flags[i] = false;
        } else if (*flags[i]) {
            _dots[i]->setVisible(true);
            *flags[i] = false;
        }
    }
}
