/*
 * Fills a list with the known guilds and keeps one guild and one row selected, which the details
 * texts and the highlight effect follow. init binds the widgets and builds the rows once;
 * afterwards fillRows only changes what those rows show, be it the full list or a single search
 * hit. Touches arrive in onTouchEnded and go on to the search, the founding page or a row's
 * handler. Applying and founding send a request through GuildInteract and wait for the matching
 * DataChange, with the pressed button disabled meanwhile. Guild data is not kept here but read
 * from GuildManager when needed.
 */
#include "features/social/guild/wnd/ApplyOrCreateGuild.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ChineseCfg.h"
#include "core/DataChange.h"
#include "cscommon/Log.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/GuildManager.h"
#include "features/social/guild/wnd/GuildFloatingText.h"
#include "features/social/guild/wnd/ManageMember.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {
constexpr int kTextApplied = 10434;
constexpr int kTextNoName = 10435;
constexpr int kTextNameTaken = 10436;
constexpr int kFrameLastFrame = 80;

std::string text(int id) {
    return ChineseCfg::getInstance()->getChinese(id);
}
void noAnswer() {
    MessageBoxKv::show(Tip::NoAnswer);
}
} // namespace

// The result can be empty, which is logged but not handled here, so a caller has to test it before
// opening the window.
eng::Ptr<ApplyOrCreateGuild> ApplyOrCreateGuild::create() {
    cscommon::logf("new ApplyOrCreateGuild");
    eng::Ptr<ApplyOrCreateGuild> wnd = make<ApplyOrCreateGuild>();
    if (wnd) {
        cscommon::logf("return ture");
    } else {
        cscommon::logf("return false");
    }
    return wnd;
}

// The order matters in the second half: the rows must exist before fillRows writes to them, and
// fillRows may set _selectedRow to -1, which placeFrame has to see. Nothing after this adds or
// removes rows, so their number stays that of the guilds known at opening.
bool ApplyOrCreateGuild::init() {
    _search = find<eng::TextField>("TextField_1");
    _searchBtn = findIn<eng::Button>(find<eng::Widget>("Image_1_2"), "Button_1");
    auto* details = find<eng::Widget>("Image_1_3");
    _president = findIn<eng::Text>(details, "Text_2");
    _description = findIn<eng::Text>(details, "Text_3");
    _guildName = findIn<eng::Text>(details, "Text_4");
    _toCreate = find<eng::Button>("Button_3");
    _close = find<eng::Button>("Button_4");
    _list = find<eng::ListView>("ListView_1");
    _createPage = find<eng::Widget>("Image_2");
    _backdrop = find<eng::Widget>("Image_3");
    _backdrop->setTouchEnabled(true);
    _newName = find<eng::TextField>("TextField_3");
    _newDescription = find<eng::TextField>("TextField_4");
    _cancel = find<eng::Button>("Button_5");
    _found = find<eng::Button>("Button_6");
    for (eng::Widget* w :
         std::initializer_list<eng::Widget*>{_searchBtn, _toCreate, _close, _backdrop, _cancel, _found})
        listen(w);

    const std::map<int, GuildInfo> guilds = GuildManager::getInstance()->getAllInfo_listOfGuilds();
    eng::Widget* model = find<eng::Widget>("Panel_8");
    _list->setItemModel(model);
    // One item is kept even without guilds: 0 guilds give 1 item, 3 give 3. fillRows then blanks
    // the spare one by hiding its frame and button.
    while (_list->getItemCount() < std::max<std::size_t>(1, guilds.size()))
        _list->pushBackDefaultItem();
    for (std::size_t i = 0; i < _list->getItemCount(); ++i) {
        Row row;
        row.node = _list->getItem(i);
        row.node->setTouchEnabled(true);
        row.apply = findIn<eng::Button>(row.node, "Button_1_0");
        row.frame = findIn<eng::Widget>(row.node, "Image_8_1");
        row.name = findIn<eng::Text>(row.frame, "Text_31");
        row.members = findIn<eng::Text>(row.frame, "Text_32");
        listen(row.apply);
        listen(row.node);
        _rows[i] = row;
    }
    _list->refreshView();
    fillRows(guilds);
    // The map key serves as the guild's uid here, while a touched row supplies info.uid.
    // showDetails looks both up as keys, so the two must agree.
    if (!guilds.empty()) _selectedGuild = guilds.begin()->first;
    showDetails();

    _frame = eng::EffectLoader::load(kFrameEffect);
    if (_frame) {
        if (auto* timeline = eng::EffectLoader::timelineOf(_frame.get()))
            timeline->gotoFrameAndPlay(0, kFrameLastFrame, true);
    }
    placeFrame();

    showCreatePage(false);
    const UserInfo& me = userInfo();
    // Decided once at opening; later changes to the player's level or copper do not reach the
    // button.
    _toCreate->setTouchEnabled(mayFound(me.level, me.gameMoney));
    _toCreate->setBright(mayFound(me.level, me.gameMoney));
    find<eng::Widget>("Text_6")->setVisible(true);
    GuildInteract::guildWindowOpen = true;
    setUIShowType(UIShowType::Welfare);
    return true;
}

// Walks rows and guilds side by side, so row 0 gets the guild with the lowest key. Rows beyond the
// last guild are kept but blanked, with guildUid -1 and a hidden apply button, which is the sign
// onRowTouched goes by. With more guilds than rows the surplus is left out.
void ApplyOrCreateGuild::fillRows(const std::map<int, GuildInfo>& guilds) {
    _list->setVisible(false);
    const std::vector<int> applied = GuildManager::getInstance()->getGuildInfo_applyed();
    auto guild = guilds.begin();
    for (auto& [index, row] : _rows) {
        if (guild != guilds.end()) {
            const GuildInfo& info = guild->second;
            row.guildUid = info.uid;
            row.name->setString(info.name);
            row.members->setString(fmt::format("{}/{}", info.memberCount, info.memberMax));
            row.frame->setVisible(true);
            row.apply->setVisible(true);
            const bool open = std::find(applied.begin(), applied.end(), info.uid) == applied.end();
            row.apply->setTouchEnabled(open);
            row.apply->setBright(open);
            ++guild;
        } else {
            row.guildUid = -1;
            row.frame->setVisible(false);
            row.apply->setVisible(false);
        }
    }
    if (guilds.empty()) _selectedRow = -1;
    _list->setVisible(true);
}

// An id that is not in the map, such as the initial -1, hides the three texts instead of leaving
// the previous guild's details.
void ApplyOrCreateGuild::showDetails() {
    const std::map<int, GuildInfo> guilds = GuildManager::getInstance()->getAllInfo_listOfGuilds();
    const auto found = guilds.find(_selectedGuild);
    const bool shown = found != guilds.end();
    for (eng::Text* t : {_guildName, _description, _president})
        t->setVisible(shown);
    if (!shown) return;
    _guildName->setString(found->second.name);
    _description->setString(found->second.description);
    _president->setString(found->second.president);
}

void ApplyOrCreateGuild::placeFrame() {
    if (!_frame) return;
    // Detached first because a node can hang under one parent only; _frame holds it meanwhile. For
    // an index outside the list it stays detached, so no highlight shows.
    _frame->removeFromParent();
    if (_selectedRow < 0 || static_cast<std::size_t>(_selectedRow) >= _list->getItemCount()) return;
    eng::Widget* item = _list->getItem(static_cast<std::size_t>(_selectedRow));
    const auto size = item->getContentSize();
    // The centre in the item's own coordinates: a 400 by 80 item gives (200, 40).
    _frame->setPosition({size.width / 2, size.height / 2});
    item->addChild(_frame);
    _frame->setVisible(true);
}

void ApplyOrCreateGuild::onRowTouched(std::size_t index) {
    Row& row = _rows[index];
    if (!row.apply->isVisible()) return;
    _selectedGuild = row.guildUid;
    _selectedRow = static_cast<int>(index);
    placeFrame();
    showDetails();
}

void ApplyOrCreateGuild::onApply(std::size_t index) {
    Row& row = _rows[index];
    _selectedGuild = row.guildUid;
    const UserInfo& me = userInfo();
    GuildInteract::getInstance()->sendApplyGuild(_selectedGuild, me.id, me.level, me.name);
    _selectedRow = static_cast<int>(index);
    placeFrame();
    showDetails();
    eng::Button* apply = row.apply;
    const int guild = _selectedGuild;
    // Blocks a second request while this one is pending. Failure and timeout give the button back;
    // success leaves it off and dimmed, and the stored application makes fillRows draw it so from
    // then on.
    apply->setTouchEnabled(false);
    WaitingFor::show(
        {.owner = this,
         .success = DataChange::GuildApplied,
         .onSuccess =
             [this, apply, guild] {
                 const auto size = eng::Director::get().getVisibleSize();
                 GuildFloatingText::show(this, text(kTextApplied), {size.width / 2, size.height / 2});
                 GuildManager::getInstance()->setGuildInfo_applyed(guild);
                 apply->setTouchEnabled(false);
                 apply->setBright(false);
             },
         .onFailure = [apply] { apply->setTouchEnabled(true); },
         .onTimeout =
             [apply] {
                 apply->setTouchEnabled(true);
                 noAnswer();
             }});
}

void ApplyOrCreateGuild::onSearch() {
    const std::string wanted = _search->getString();
    const std::map<int, GuildInfo> guilds = GuildManager::getInstance()->getAllInfo_listOfGuilds();
    if (!wanted.empty()) {
        for (const auto& [uid, info] : guilds) {
            if (info.name != wanted) continue;
            _selectedGuild = uid;
            fillRows({{uid, info}});
            _selectedRow = 0;
            placeFrame();
            showDetails();
            return;
        }
    }
    // A hidden last row means a search has narrowed the list: with 5 rows and one hit, rows 1 to 4
    // are hidden, so an empty or unknown name refills all 5. If the full list is already showing,
    // a miss changes nothing, selection included. The size test also rules out the lone blank row
    // of an empty list (0 guilds, 1 row).
    if (!_rows.empty() && !_rows.rbegin()->second.frame->isVisible() && guilds.size() >= _rows.size()) {
        _selectedGuild = 0;
        fillRows(guilds);
        showDetails();
    }
}

void ApplyOrCreateGuild::showCreatePage(bool on) {
    _createPage->setVisible(on);
    _backdrop->setVisible(on);
    if (on) {
        _newName->setString("");
        _newDescription->setString("");
    }
}

void ApplyOrCreateGuild::onCreate() {
    const std::string name = _newName->getString();
    if (name.empty()) {
        MessageBoxKv::show(text(kTextNoName), BtnType::AutoClose);
        return;
    }
    // Read the result by its use: false is the answer that leads to the name-taken message, true
    // lets the request go out.
    if (!GuildManager::getInstance()->judgeIsCurGuildBuilded(name)) {
        MessageBoxKv::show(text(kTextNameTaken), BtnType::AutoClose);
        return;
    }
    GuildInteract::getInstance()->sendCreateGuild(name, _newDescription->getString());
    _found->setTouchEnabled(false);
    WaitingFor::show({.owner = this,
                      .success = DataChange::GuildCreated,
                      .onSuccess =
                          [this] {
                              // The new guild's members come first: the officer window shows them.
                              GuildInteract::getInstance()->sendGetInfo_SelfGuild();
                              // The officer window is opened whether or not this window still
                              // exists by then; only the close needs this one, hence the weak
                              // pointer.
                              eng::WeakPtr<ApplyOrCreateGuild> self(this);
                              WaitingFor::show({.owner = this,
                                                .success = DataChange::GuildOwnInfoReceived,
                                                .onSuccess =
                                                    [self] {
                                                        if (eng::Ptr<ManageMember> officer =
                                                                ManageMember::create())
                                                            officer->open();
                                                        if (ApplyOrCreateGuild* wnd = self.get())
                                                            wnd->close(true);
                                                    },
                                                .onTimeout = noAnswer});
                          },
                      .onFailure = [this] { _found->setTouchEnabled(true); },
                      .onTimeout =
                          [this] {
                              _found->setTouchEnabled(true);
                              noAnswer();
                          }});
}

void ApplyOrCreateGuild::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void ApplyOrCreateGuild::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        // The flag is cleared on this path only. After founding, the member window has set it in
        // its own init and it has to stay true.
        GuildInteract::guildWindowOpen = false;
        close(true);
    } else if (widget == _searchBtn) {
        onSearch();
    } else if (widget == _toCreate) {
        showCreatePage(true);
    } else if (widget == _cancel || widget == _backdrop) {
        showCreatePage(false);
    } else if (widget == _found) {
        onCreate();
    } else {
        for (auto& [index, row] : _rows) {
            if (widget == row.apply) return onApply(index);
            if (widget == row.node) return onRowTouched(index);
        }
    }
}
