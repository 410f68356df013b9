/*
 * Runs the guild member list in two forms, officer and ordinary member, chosen by the _officer
 * flag given at construction. init binds the widgets, fills the rows and subscribes to DataChange
 * events; requests go out through GuildInteract, and the events make the window redraw from
 * GuildManager. matchRows brings the number of rows in line with the members and fillRows writes
 * their content, so after a change in membership they run in that order. The selection is held by
 * uid as well as row, because members can change rows. When the player's own office crosses the
 * officer limit, one form replaces the other.
 */
#include "features/social/guild/wnd/ManageMember.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ChineseCfg.h"
#include "core/DataChange.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/GuildManager.h"
#include "features/social/guild/dungeon/GuildTollgate.h"
#include "features/social/guild/wnd/GuildFloatingText.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {

enum GuildText : int {
    kTextSave = 3,
    kTextOffice = 10423, // + office; also the edit button's label
    kTextNoOffice = 10424,
    kTextNoneSelected = 10429,
    kTextOnline = 10430,
    kTextOffline = 10431,
    kTextPresidentStays = 10432,
    kTextAlone = 10433,
    kTextStaminaSent = 10438,
    kTextStaminaReceived = 10437,
    kTextLeave = 10454,
    kTextDisband = 10455,
    kTextDismissAsk = 10457,
    kTextLeaveAsk = 10458,
};
constexpr int kPresident = 5;
constexpr int kOfficerFrom = 3;
constexpr int kOfficeRows = 5;
constexpr eng::Color4 kWhite{255, 255, 255, 255};
constexpr eng::Color4 kBlack{0, 0, 0, 255};
constexpr eng::Color4 kGreyShadow{110, 110, 110, 255};

std::string text(int id) {
    return ChineseCfg::getInstance()->getChinese(id);
}
void noAnswer() {
    MessageBoxKv::show(Tip::NoAnswer);
}
// Offices count up from kTextOffice: office 5 gives text 10428. Office 1 gives 10424, the same id
// as kTextNoOffice, so it reads the same as no office at all.
std::string officeText(int office) {
    return office <= 0 ? text(kTextNoOffice) : text(kTextOffice + office);
}

// Rows are reused for different members, so the shadow and outline that onPaper may have left have
// to come off before the dark ink is set.
void plain(eng::Text* label) {
    label->disableEffect();
    label->setTextColor(kBlack);
}

void onPaper(eng::Text* label, bool outline) {
    label->enableShadow(kGreyShadow, {2, -2});
    label->setTextColor(kWhite);
    if (outline) label->enableOutline(kBlack, 1);
}

// Both branches set shadow, colour and outline in full, since the label may still carry the other
// state from an earlier fill.
void drawOnline(eng::Text* label, bool online) {
    label->setString(text(online ? kTextOnline : kTextOffline));
    if (online) {
        label->enableShadow({0, 128, 0, 255}, {2, -2});
        label->setTextColor({101, 255, 119, 255});
        label->enableOutline({35, 58, 35, 255}, 1);
    } else {
        label->enableShadow(kGreyShadow, {2, -2});
        label->setTextColor(kWhite);
        label->enableOutline(kBlack, 1);
    }
}

} // namespace

eng::Ptr<ManageMember> ManageMember::create() {
    return make<ManageMember>();
}

eng::Ptr<NormalMember> NormalMember::create() {
    return make<NormalMember>();
}

namespace {
// Member windows alive: one replacing another is opened before the other has gone.
int& liveMemberWindows() {
    static int live = 0;
    return live;
}
} // namespace

GuildMemberWnd::GuildMemberWnd(bool officer, const char* layout) : WndBase(layout), _officer(officer) {
    ++liveMemberWindows();
}

// If two windows overlap, the count goes 1, 2, 1 and the flag stays true; it is cleared only when
// the last one goes.
GuildMemberWnd::~GuildMemberWnd() {
    if (--liveMemberWindows() == 0) GuildInteract::guildWindowOpen = false;
}

// Offices 3 and up get the officer window, 1 and 2 the ordinary one; for 0 or less nothing opens.
// The office is the one GuildManager holds now, so the store has to be up to date before the call;
// switchWindows requests the guild's data first and waits for it.
void GuildMemberWnd::openForOwnOffice() {
    const int office =
        static_cast<int>(GuildManager::getInstance()->getMemberInfoByUid(userInfo().id).office);
    if (office >= kOfficerFrom) {
        if (eng::Ptr<ManageMember> wnd = ManageMember::create()) wnd->open();
    } else if (office >= 1) {
        if (eng::Ptr<NormalMember> wnd = NormalMember::create()) wnd->open();
    }
}

// _firstFill stays true until the end and changes three things: showGuildTexts writes the
// description even if the cancel button starts visible, staminaLookOf ignores the single last
// giver, and fillRows leaves the leave label alone because _ownOffice is read only afterwards.
bool GuildMemberWnd::init() {
    _firstFill = true;
    _ownUid = userInfo().id;
    GuildInteract::guildWindowOpen = true;
    bindCommon();
    // bindOfficer uses _leave, which bindCommon sets, so it has to come second.
    if (_officer) bindOfficer();
    showGuildTexts();

    _list->setItemModel(find<eng::Widget>(_officer ? "Panel_1" : "Panel_1"));
    _list->removeAllItems();
    matchRows();
    fillRows();
    _selectedUid = _rows.empty() ? -1 : _rows.front().uid;
    _selectedRow = _rows.empty() ? -1 : 0;
    _ownOffice = static_cast<int>(GuildManager::getInstance()->getMemberInfoByUid(_ownUid).office);
    setLeaveLabel();
    if (_officer) {
        _frame = eng::EffectLoader::load(kFrameEffect);
        if (_frame) {
            if (auto* timeline = eng::EffectLoader::timelineOf(_frame.get()))
                timeline->play(kFrameClip, true);
        }
        placeSelection();
        setManageButtons();
        drawRedPoint();
        hidePanels();
    }

    // The events carry no data to these handlers, which read the outcome from GuildManager; it
    // must be stored there before the event is sent.
    listenTo(DataChange::GuildMemberJoined, [this] { onMembersChanged(); });
    listenTo(DataChange::GuildMemberDismissed,
             [this] { onMemberRemoved(GuildManager::getInstance()->getDismissedUid()); });
    listenTo(DataChange::GuildMemberLeft,
             [this] { onMemberRemoved(GuildManager::getInstance()->getLeftUid()); });
    listenTo(DataChange::GuildDescriptionChanged, [this] { showGuildTexts(); });
    listenTo(DataChange::GuildOfficeAppointed, [this] { onAppointed(); });
    listenTo(DataChange::GuildMemberStateChanged, [this] { fillRows(); });
    listenTo(DataChange::GuildStaminaReceived, [this] { fillRows(); });
    listenTo(DataChange::GuildStaminaCounters, [this] { fillRows(); });
    if (_officer) {
        listenTo(DataChange::GuildApplicationAnswered,
                 [this] { removeApplicationRow(GuildManager::getInstance()->getApplicationResult().first); });
        listenTo(DataChange::GuildNewApplicant, [this] { drawRedPoint(); });
    }
    _firstFill = false;
    return true;
}

// The two layouts reuse names for different things: Button_4 closes the officer window but opens
// the dungeon in the ordinary one. A name has to be read together with its layout.
void GuildMemberWnd::bindCommon() {
    auto* main = find<eng::Widget>("Image_1");
    _list = findIn<eng::ListView>(main, "ListView_1");
    _leave = findIn<eng::Button>(main, "Button_3");
    _leaveLabel = findIn<eng::Text>(_leave, "Text_6");
    if (_officer) {
        _guildName = findIn<eng::Text>(find<eng::Widget>("Image_1_1"), "Text_17");
        _close = findIn<eng::Button>(main, "Button_4");
        _dungeon = findIn<eng::Button>(main, "Button_7");
    } else {
        auto* box = find<eng::Widget>("Image_1_3");
        _guildName = findIn<eng::Text>(findIn<eng::Widget>(box, "Image_1_3_1"), "Text_4");
        _descriptionText = findIn<eng::Text>(box, "Text_1_3_1");
        _dungeon = findIn<eng::Button>(main, "Button_4");
        _close = findIn<eng::Button>(main, "Button_5");
    }
    for (eng::Button* button : {_leave, _close, _dungeon})
        listen(button);
}

void GuildMemberWnd::bindOfficer() {
    auto* main = find<eng::Widget>("Image_1");
    auto* box = find<eng::Widget>("Image_1_3");
    _description = findIn<eng::TextField>(box, "TextField_2");
    _edit = findIn<eng::Button>(box, "Button_1_1");
    _editLabel = findIn<eng::Text>(_edit, "Text_1");
    _cancelEdit = findIn<eng::Button>(box, "Button_1_0");
    _applicationsBtn = findIn<eng::Button>(main, "Button_2");
    _redPoint = findIn<eng::Widget>(_applicationsBtn, "Image_222");
    _redPoint->setVisible(false);
    findIn<eng::Widget>(_leave, "Text_5")->setVisible(false);
    _dismiss = findIn<eng::Button>(main, "Button_5");
    _appoint = findIn<eng::Button>(main, "Button_6");
    _backdrop = find<eng::Widget>("Image_2");
    _backdrop->setTouchEnabled(true);
    _appointPanel = find<eng::Widget>("Image_3");
    _appointPanel->setTouchEnabled(true);
    for (int i = 0; i < kOfficeRows; ++i) {
        OfficeRow row;
        row.node = findIn<eng::Widget>(_appointPanel, fmt::format("Image_3_1_{}", i));
        row.node->setTouchEnabled(true);
        row.grantable = findIn<eng::Widget>(row.node, "Image_5");
        row.grantable->setTouchEnabled(true);
        row.chosen = findIn<eng::Widget>(row.node, "Image_6");
        listen(row.node);
        listen(row.grantable);
        // The panel lists the offices from the top: i = 0 is office 5, i = 4 is office 1. There is
        // no row for office 0.
        _offices[kPresident - i] = row;
    }
    _appointConfirm = findIn<eng::Button>(_appointPanel, "Button_16");
    _applicationPanel = find<eng::Widget>("Image_4_2");
    _applicationPanel->setTouchEnabled(true);
    _applicationList = findIn<eng::ListView>(_applicationPanel, "ListView_3");
    // The panel's own close button does what a touch on the backdrop does.
    _closeApplications = findIn<eng::Button>(_applicationPanel, "Button_4_2_1");
    listen(_closeApplications);
    _applicationList->setItemModel(findIn<eng::Widget>(_applicationPanel, "Panel_4"));
    _applicationList->removeAllItems();
    for (eng::Widget* w : std::initializer_list<eng::Widget*>{_edit, _cancelEdit, _applicationsBtn, _dismiss,
                                                              _appoint, _backdrop, _appointConfirm})
        listen(w);
}

void GuildMemberWnd::showGuildTexts() {
    const std::map<int, GuildInfo> guilds = GuildManager::getInstance()->getAllInfo_listOfGuilds();
    // The first entry of the guild list is taken as the player's own guild; an empty list gives
    // blank texts.
    const GuildInfo guild = guilds.empty() ? GuildInfo{} : guilds.begin()->second;
    _guildName->setString(guild.name);
    if (_officer) {
        // The visible cancel button is the sign of edit mode. Leaving here keeps a draft from
        // being overwritten when a description event arrives; the name above is refreshed all the
        // same.
        if (_cancelEdit->isVisible() && !_firstFill) return; // being edited
        _description->setString(guild.description);
        _description->setTouchEnabled(false);
        _cancelEdit->setVisible(false);
        _editLabel->setString(text(kTextOffice));
    } else {
        _descriptionText->setString(guild.description);
    }
}

// Adds or drops items at the end only, then rebuilds _rows from scratch: 12 items for 10 members
// lose the last 2. The new rows hold widget pointers but no member yet, so fillRows has to follow,
// and a Row reference taken earlier is no longer valid.
void GuildMemberWnd::matchRows() {
    const std::size_t members = GuildManager::getInstance()->getAllMemberInfo_selfGuild().size();
    while (_list->getItemCount() > members)
        _list->removeLastItem();
    while (_list->getItemCount() < members)
        _list->pushBackDefaultItem();
    _list->refreshView();
    _rows.clear();
    for (const auto& item : _list->getItems()) {
        Row row;
        row.node = item.get();
        row.node->setTouchEnabled(true);
        row.name = findIn<eng::Text>(row.node, "Text_6");
        row.level = findIn<eng::Text>(row.node, _officer ? "Text_8_0" : "Text_9");
        row.office = findIn<eng::Text>(row.node, "Text_8");
        row.online = findIn<eng::Text>(row.node, "Text_7");
        row.stamina = findIn<eng::Button>(row.node, _officer ? "Button_10" : "Button_24");
        listen(row.stamina);
        listen(row.node);
        _rows.push_back(row);
    }
}

// Picks picture, visibility and touchability for a member's stamina button; the first matching
// test wins. A waiting gift comes first, so it can be taken even when the player has used up his
// own gifts. The player's own row hides the button. Otherwise it is either spent or ready to send.
GuildMemberWnd::StaminaLook GuildMemberWnd::staminaLookOf(int uid) const {
    GuildManager* store = GuildManager::getInstance();
    const auto& receivedFrom = store->getReciveInfo_tiLi();
    const bool waiting = std::find(receivedFrom.begin(), receivedFrom.end(), uid) != receivedFrom.end();
    // A gift waits from members of the received-from list (the first fill's) and from the member who gave
    // last while the window was open.
    if (uid != _ownUid && (waiting || (!_firstFill && store->getReciveSingle() == uid)))
        return {kReceiveLook, true, true};
    if (uid == _ownUid) return {kSpentLook, false, false};
    const auto& gaveTo = store->getSendInfo_tiLi();
    const bool gave = std::find(gaveTo.begin(), gaveTo.end(), uid) != gaveTo.end();
    // The player is measured by the second number of his pair, the other member by the first of
    // his. Reaching kGiftsPerDay in either blocks sending, as does an earlier gift to that member.
    const bool iAmDone = store->getTiLiInfoById(_ownUid).second >= kGiftsPerDay;
    const bool heIsFull = store->getTiLiInfoById(uid).first >= kGiftsPerDay;
    if (gave || iAmDone || heIsFull) return {kSpentLook, true, false};
    return {kSendLook, true, true};
}

void GuildMemberWnd::fillRow(Row& row, int position) {
    const std::map<int, MemberInfo> members = GuildManager::getInstance()->getAllMemberInfo_selfGuild();
    const auto found = members.find(position);
    // Rows are matched to members by position, not by uid. If the store has no entry for this
    // position, the row keeps its old content.
    if (found == members.end()) return;
    const MemberInfo& member = found->second;
    row.uid = member.uid;
    row.name->setString(member.name);
    row.level->setString(fmt::format("{}", member.level));
    row.office->setString(officeText(static_cast<int>(member.office)));
    drawOnline(row.online, member.online);
    // The player's own row stands out on light paper, in plain dark ink.
    const bool own = _officer && member.uid == _ownUid;
    // The cast gives null if the node is missing or is no image, and the background is then left
    // as it is.
    if (auto* ground = dynamic_cast<eng::ImageView*>(row.node->findDescendant("Image_row")))
        ground->loadTexture(own ? "ghHangZiJi.png" : "ghHang.png");
    if (own) {
        for (eng::Text* t : {row.name, row.level, row.office})
            plain(t);
        // Keeps _ownOffice in step with the store; fillRows relies on it right after its loop for
        // the leave label and the manage buttons.
        _ownOffice = static_cast<int>(member.office);
    } else {
        onPaper(row.name, false);
        onPaper(row.level, true);
        onPaper(row.office, true);
    }
    const StaminaLook look = staminaLookOf(member.uid);
    // The picture doubles as the button's state: onStamina reads the normal texture's name back to
    // decide between taking and sending, so the looks must stay distinguishable by name.
    row.stamina->loadTextures(look.picture, look.picture, look.picture);
    row.stamina->setVisible(look.visible);
    row.stamina->setTouchEnabled(look.touchable);
}

void GuildMemberWnd::fillRows() {
    for (std::size_t i = 0; i < _rows.size(); ++i)
        fillRow(_rows[i], static_cast<int>(i));
    if (!_firstFill) setLeaveLabel();
    // A re-sort moves members between rows: the selection follows its member.
    if (_officer && _selectedUid != -1) {
        // If the selected uid moves from row 4 to row 1, _selectedRow becomes 1 and the frame
        // follows. If the member is gone, both fields drop to -1, the frame comes off and the
        // manage buttons are disabled.
        _selectedRow = -1;
        for (std::size_t i = 0; i < _rows.size(); ++i)
            if (_rows[i].uid == _selectedUid) _selectedRow = static_cast<int>(i);
        if (_selectedRow == -1) _selectedUid = -1;
        placeSelection();
        setManageButtons();
    }
}

void GuildMemberWnd::placeSelection() {
    if (!_frame) return;
    _frame->removeFromParent();
    if (_selectedRow < 0 || static_cast<std::size_t>(_selectedRow) >= _rows.size()) return;
    eng::Widget* node = _rows[static_cast<std::size_t>(_selectedRow)].node;
    const auto size = node->getContentSize();
    _frame->setPosition({size.width / 2, size.height / 2});
    node->addChild(_frame);
    _frame->setVisible(true);
}

void GuildMemberWnd::setManageButtons() {
    if (!_officer) return;
    const int office = static_cast<int>(GuildManager::getInstance()->getMemberInfoByUid(_selectedUid).office);
    // The comparison is strict: office 4 can manage 3 and below but not another 4, which also
    // rules out the player's own row. Without a selection the office looked up above is ignored.
    const bool may = _selectedUid != -1 && office < _ownOffice;
    for (eng::Button* button : {_dismiss, _appoint}) {
        button->setTouchEnabled(may);
        button->setBright(may);
    }
}

void GuildMemberWnd::setLeaveLabel() {
    _leaveLabel->setString(text(_officer && _ownOffice == kPresident ? kTextDisband : kTextLeave));
}

void GuildMemberWnd::drawRedPoint() {
    // This only switches the point on; onTouchEnded turns it off when the panels are closed and no
    // application is left.
    if (GuildManager::getInstance()->getIsNewMember_join() && !_redPoint->isVisible())
        _redPoint->setVisible(true);
}

void GuildMemberWnd::onStamina(Row& row) {
    const std::string picture = row.stamina->getNormalTextureName();
    // The uid is copied because matchRows may rebuild _rows while the request is pending; the
    // success handler looks the row up again by it.
    const int uid = row.uid;
    eng::Button* button = row.stamina;
    GuildInteract* guild = GuildInteract::getInstance();
    const bool receive = picture == kReceiveLook;
    if (!receive && picture != kSendLook) return;
    button->setTouchEnabled(false);
    if (receive) {
        guild->sendGetTiLi(_ownUid, uid);
    } else {
        guild->sendTiLi(_ownUid, uid);
    }
    // A redraw rather than a plain re-enable, as the right look may have changed while waiting.
    auto giveBack = [this] { fillRows(); };
    WaitingFor::show({.owner = this,
                      .success = receive ? DataChange::GuildStaminaReceived : DataChange::GuildStaminaGiven,
                      .onSuccess =
                          [this, receive, uid] {
                              GuildManager* store = GuildManager::getInstance();
                              if (receive) {
                                  // Both records of the gift must go before fillRows runs, or
                                  // staminaLookOf would offer the same gift again.
                                  store->setReciveInfo_single(-1);
                                  store->deleteReciveInfoByUid(uid);
                              }
                              if (_officer) {
                                  for (const Row& r : _rows) {
                                      if (r.uid != uid) continue;
                                      const auto size = r.node->getContentSize();
                                      GuildFloatingText::show(
                                          r.node, text(receive ? kTextStaminaReceived : kTextStaminaSent),
                                          {size.width / 2, size.height / 2});
                                  }
                              }
                              fillRows();
                          },
                      .onFailure = giveBack,
                      .onTimeout =
                          [giveBack] {
                              giveBack();
                              noAnswer();
                          }});
}

void GuildMemberWnd::onSelect(std::size_t index) {
    if (!_officer || index >= _rows.size()) return;
    _selectedRow = static_cast<int>(index);
    _selectedUid = _rows[index].uid;
    placeSelection();
    setManageButtons();
}

void GuildMemberWnd::onDismiss() {
    if (_selectedUid == -1) return;
    // Fixed before asking, so a selection that changes while the question is open cannot redirect
    // the dismissal. The weak pointer covers the window closing in that time. The row itself is
    // taken away by the GuildMemberDismissed listener.
    const int uid = _selectedUid;
    eng::WeakPtr<GuildMemberWnd> self(this);
    MessageBoxKv::show(text(kTextDismissAsk), BtnType::EnsureCancel, [self, uid] {
        GuildMemberWnd* wnd = self.get();
        if (!wnd) return;
        GuildInteract::getInstance()->sendGetOutMember(uid);
        WaitingFor::show({.owner = wnd, .success = DataChange::GuildMemberDismissed, .onTimeout = noAnswer});
    });
}

void GuildMemberWnd::onAppoint() {
    if (_selectedUid == -1) {
        MessageBoxKv::show(text(kTextNoneSelected), BtnType::AutoClose);
        return;
    }
    if (_rows.size() <= 1) {
        MessageBoxKv::show(text(kTextAlone), BtnType::AutoClose);
        return;
    }
    _backdrop->setVisible(true);
    _openedOffice = static_cast<int>(GuildManager::getInstance()->getMemberInfoByUid(_selectedUid).office);
    _chosenOffice = _openedOffice;
    for (auto& [office, row] : _offices) {
        row.chosen->setVisible(office == _chosenOffice);
        // A president can grant all five offices; anyone else only those below his own, so office
        // 4 is offered 3, 2 and 1.
        row.grantable->setVisible(_ownOffice == kPresident || office < _ownOffice);
    }
    _appointPanel->setVisible(true);
}

void GuildMemberWnd::onOfficeTouched(int office) {
    OfficeRow& row = _offices[office];
    if (!row.grantable->isVisible()) return;
    for (auto& [o, r] : _offices)
        r.chosen->setVisible(o == office);
    _chosenOffice = office;
}

// Reached by the confirm button and also by a touch on the backdrop while the panel is open. An
// unchanged office sends nothing. No success callback is needed, since the GuildOfficeAppointed
// listener hides the panels or switches windows.
void GuildMemberWnd::onAppointConfirm() {
    if (_chosenOffice == _openedOffice) {
        hidePanels();
        return;
    }
    GuildInteract::getInstance()->sendAppointMember(_selectedUid, _chosenOffice);
    WaitingFor::show({.owner = this,
                      .success = DataChange::GuildOfficeAppointed,
                      .onFailure = [this] { hidePanels(); },
                      .onTimeout =
                          [this] {
                              hidePanels();
                              noAnswer();
                          }});
}

void GuildMemberWnd::onAppointed() {
    const auto [uid, office] = GuildManager::getInstance()->getAppointResult();
    const int own = static_cast<int>(GuildManager::getInstance()->getMemberInfoByUid(_ownUid).office);
    // Only crossing the limit replaces the window: an officer going from 3 to 2, or a member from
    // 2 to 3. A step from 3 to 4 just redraws.
    if ((_officer && own < kOfficerFrom) || (!_officer && own >= kOfficerFrom)) {
        switchWindows();
        return;
    }
    (void)uid;
    (void)office;
    fillRows();
    if (_officer) hidePanels();
}

void GuildMemberWnd::switchWindows() {
    if (_switching) return;
    // Another appointment event may arrive while the data is on its way; the flag lets one switch
    // through and is reset only on timeout, when this window stays.
    _switching = true;
    GuildInteract::getInstance()->sendGetInfo_SelfGuild();
    eng::WeakPtr<GuildMemberWnd> self(this);
    WaitingFor::show({.owner = this,
                      .success = DataChange::GuildOwnInfoReceived,
                      .onSuccess =
                          [self] {
                              GuildMemberWnd* wnd = self.get();
                              if (!wnd) return;
                              wnd->close(true);
                              // openForOwnOffice is static and touches nothing of wnd, so it can
                              // run after the close.
                              openForOwnOffice();
                          },
                      .failure = DataChange::Nothing,
                      .onTimeout =
                          [this] {
                              _switching = false;
                              noAnswer();
                          }});
}

void GuildMemberWnd::hidePanels() {
    if (!_officer) return;
    _backdrop->setVisible(false);
    _appointPanel->setVisible(false);
    _applicationPanel->setVisible(false);
}

void GuildMemberWnd::onApplications() {
    GuildInteract::getInstance()->sendGetListOfApplyEnterGuild();
    WaitingFor::show({.owner = this,
                      .success = DataChange::GuildApplicationsReceived,
                      .onSuccess =
                          [this] {
                              _backdrop->setVisible(true);
                              fillApplications();
                              _applicationPanel->setVisible(true);
                          },
                      .onTimeout = noAnswer});
}

void GuildMemberWnd::fillApplications() {
    const std::map<int, MemberInfo> applications = GuildManager::getInstance()->getAllInfo_applyGuildList();
    // At least one item stays: 0 applications give one hidden row. The rows all start hidden, and
    // only those paired with an application are shown.
    const std::size_t wanted = std::max<std::size_t>(1, applications.size());
    while (_applicationList->getItemCount() > wanted)
        _applicationList->removeLastItem();
    while (_applicationList->getItemCount() < wanted)
        _applicationList->pushBackDefaultItem();
    _applicationList->refreshView();
    _applications.clear();
    for (const auto& item : _applicationList->getItems()) {
        ApplicationRow row;
        row.node = item.get();
        row.node->setVisible(false);
        row.name = findIn<eng::Text>(row.node, "Text_17_1");
        row.level = findIn<eng::Text>(row.node, "Text_17_2");
        row.accept = findIn<eng::Button>(row.node, "Button_22");
        row.refuse = findIn<eng::Button>(row.node, "Button_11");
        listen(row.accept);
        listen(row.refuse);
        _applications.push_back(row);
    }
    auto application = applications.begin();
    for (ApplicationRow& row : _applications) {
        if (application == applications.end()) break;
        row.roleId = application->first;
        row.name->setString(application->second.name);
        row.level->setString(fmt::format("Lv.{}", application->second.level));
        row.node->setVisible(true);
        ++application;
    }
}

void GuildMemberWnd::onAnswer(const ApplicationRow& row, bool accept) {
    for (eng::Button* b : {row.accept, row.refuse})
        b->setTouchEnabled(false);
    // The callbacks hold the two button pointers and not the row, whose element in _applications
    // may be erased or rebuilt before they run. On success the GuildApplicationAnswered listener
    // removes the row.
    eng::Button* a = row.accept;
    eng::Button* r = row.refuse;
    GuildInteract::getInstance()->sendResultOfApplyGuild(row.roleId, accept);
    auto giveBack = [a, r] {
        a->setTouchEnabled(true);
        r->setTouchEnabled(true);
    };
    WaitingFor::show({.owner = this,
                      .success = DataChange::GuildApplicationAnswered,
                      .onFailure = giveBack,
                      .onTimeout = [giveBack] {
                          giveBack();
                          noAnswer();
                      }});
}

void GuildMemberWnd::removeApplicationRow(int roleId) {
    // Done even with the panel hidden, because the red point is judged by this store.
    GuildManager::getInstance()->deleteApplyInfoByUid(roleId);
    if (!_applicationPanel->isVisible()) return;
    if (_applications.size() <= 1) {
        // The last row is hidden and not removed, in keeping with the one-item minimum of
        // fillApplications.
        if (!_applications.empty()) _applications.front().node->setVisible(false);
        return;
    }
    for (auto it = _applications.begin(); it != _applications.end(); ++it) {
        if (it->roleId != roleId) continue;
        const long index = _applicationList->getIndex(it->node);
        if (index >= 0) _applicationList->removeItem(static_cast<std::size_t>(index));
        _applications.erase(it);
        _applicationList->refreshView();
        return;
    }
}

// One button, two steps: the first press unlocks the field and turns the label to save, the next
// one sends the text. The cancel button's visibility tells the steps apart. After a timeout the
// field stays open with the draft.
void GuildMemberWnd::onEditDescription() {
    if (!_cancelEdit->isVisible()) {
        _description->setTouchEnabled(true);
        _editLabel->setString(text(kTextSave));
        _cancelEdit->setVisible(true);
        return;
    }
    GuildInteract::getInstance()->sendChangeGuildDesc(userInfo().guildUid, _description->getString());
    WaitingFor::show({.owner = this,
                      .success = DataChange::GuildDescriptionChanged,
                      .onSuccess =
                          [this] {
                              _description->setTouchEnabled(false);
                              _cancelEdit->setVisible(false);
                              _editLabel->setString(text(kTextOffice));
                          },
                      .onTimeout = noAnswer});
}

void GuildMemberWnd::onCancelEdit() {
    _description->setTouchEnabled(false);
    _cancelEdit->setVisible(false);
    _editLabel->setString(text(kTextOffice));
    // Must follow the hiding of the cancel button; otherwise showGuildTexts would take the
    // description as still being edited and leave the draft in place.
    showGuildTexts();
}

// An ordinary member leaves at once, an officer is asked first. A president is refused while the
// guild has other members (2 or more rows); alone, he goes the same way as the others, with the
// button labelled by setLeaveLabel as disbanding.
void GuildMemberWnd::onLeave() {
    auto leave = [self = eng::WeakPtr<GuildMemberWnd>(this)] {
        GuildMemberWnd* wnd = self.get();
        if (!wnd) return;
        GuildInteract::getInstance()->sendExitGuild();
        WaitingFor::show({.owner = wnd,
                          .success = DataChange::GuildMemberLeft,
                          .onSuccess =
                              [self] {
                                  if (GuildMemberWnd* w = self.get()) w->close(true);
                              },
                          .onTimeout = noAnswer});
    };
    if (!_officer) {
        leave();
        return;
    }
    if (_ownOffice == kPresident && _rows.size() > 1) {
        MessageBoxKv::show(text(kTextPresidentStays), BtnType::AutoClose);
        return;
    }
    MessageBoxKv::show(text(kTextLeaveAsk), BtnType::EnsureCancel, leave);
}

void GuildMemberWnd::onDungeon() {
    GuildTollgate::enterAndOpen(false);
}

void GuildMemberWnd::onMembersChanged() {
    matchRows();
    fillRows();
}

void GuildMemberWnd::onMemberRemoved(int uid) {
    if (uid == _ownUid) {
        close(true);
        return;
    }
    // matchRows drops the last item whoever left, so fillRows has to rewrite the rest: if the
    // member in row 2 of rows 0 to 4 goes, rows 2 and 3 take over those who followed him, once the
    // store has closed the gap.
    matchRows();
    fillRows();
}

void GuildMemberWnd::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void GuildMemberWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        close(true);
    } else if (widget == _leave) {
        onLeave();
    } else if (widget == _dungeon) {
        onDungeon();
    } else if (_officer && widget == _edit) {
        onEditDescription();
    } else if (_officer && widget == _cancelEdit) {
        onCancelEdit();
    } else if (_officer && widget == _applicationsBtn) {
        onApplications();
    } else if (_officer && widget == _dismiss) {
        onDismiss();
    } else if (_officer && widget == _appoint) {
        onAppoint();
    } else if (_officer &&
               (widget == _appointConfirm || (widget == _backdrop && _appointPanel->isVisible()))) {
        // This case has to stay ahead of the plain backdrop one: with the appointment panel open a
        // touch outside confirms, with the applications open it only closes.
        onAppointConfirm();
    } else if (_officer && (widget == _backdrop || widget == _closeApplications)) {
        hidePanels();
        if (GuildManager::getInstance()->getAllInfo_applyGuildList().empty()) _redPoint->setVisible(false);
    } else {
        // The ordinary window leaves _offices and _applications empty, so there only the member
        // rows further down can match.
        for (auto& [office, row] : _offices) {
            if (widget == row.node || widget == row.grantable) return onOfficeTouched(office);
        }
        for (const ApplicationRow& row : _applications) {
            if (widget == row.accept) return onAnswer(row, true);
            if (widget == row.refuse) return onAnswer(row, false);
        }
        for (std::size_t i = 0; i < _rows.size(); ++i) {
            if (widget == _rows[i].stamina) return onStamina(_rows[i]);
            if (widget == _rows[i].node) return onSelect(i);
        }
    }
}
