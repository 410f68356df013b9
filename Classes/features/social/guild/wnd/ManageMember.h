#pragma once
// The windows of a guild member: the guild's name and description and its members with level, office,
// online state and a stamina gift button each; leaving and the guild dungeon. Officers (elder and up)
// get ManageMember, which also edits the description, answers applications, appoints and dismisses;
// members and escorts get NormalMember. The two replace each other when an appointment moves the player
// across that line.

#include <map>
#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Node;
class Text;
class TextField;
class Widget;
} // namespace eng

class GuildMemberWnd : public WndBase {
public:
    static constexpr const char* kFrameEffect = "tx_gongHuiLieBiaoKuang.csb";
    static constexpr const char* kFrameClip = "animation_ui";
    static constexpr const char* kReceiveLook = "liangcaoshou.png";
    static constexpr const char* kSpentLook = "liangcaonormal.png";
    static constexpr const char* kSendLook = "liangcaosong.png";
    static constexpr int kGiftsPerDay = 10;

    bool isOfficerWindow() const { return _officer; }
    int selectedUid() const { return _selectedUid; }
    int selectedRow() const { return _selectedRow; }
    std::size_t rowCount() const { return _rows.size(); }
    // The look a member's stamina button takes, and whether it shows and takes touches.
    struct StaminaLook {
        const char* picture = kSendLook;
        bool visible = true;
        bool touchable = true;
    };
    StaminaLook staminaLookOf(int uid) const;
    // Opens the window the player's office calls for: officers the officer window, members the other.
    static void openForOwnOffice();

protected:
    GuildMemberWnd(bool officer, const char* layout);
    ~GuildMemberWnd() override;

private:
    struct Row {
        eng::Widget* node = nullptr;
        eng::Text* name = nullptr;
        eng::Text* level = nullptr;
        eng::Text* office = nullptr;
        eng::Text* online = nullptr;
        eng::Button* stamina = nullptr;
        int uid = -1;
    };
    struct OfficeRow {
        eng::Widget* node = nullptr;
        eng::Widget* grantable = nullptr;
        eng::Widget* chosen = nullptr;
    };
    struct ApplicationRow {
        eng::Widget* node = nullptr;
        eng::Text* name = nullptr;
        eng::Text* level = nullptr;
        eng::Button* accept = nullptr;
        eng::Button* refuse = nullptr;
        int roleId = 0;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void bindCommon();
    void bindOfficer();
    void matchRows();
    void fillRows();
    void fillRow(Row& row, int position);
    void placeSelection();
    void setManageButtons();
    void setLeaveLabel();
    void drawRedPoint();
    void showGuildTexts();

    void onStamina(Row& row);
    void onSelect(std::size_t row);
    void onDismiss();
    void onAppoint();
    void onOfficeTouched(int office);
    void onAppointConfirm();
    void hidePanels();
    void onApplications();
    void fillApplications();
    void onAnswer(const ApplicationRow& row, bool accept);
    void removeApplicationRow(int roleId);
    void onEditDescription();
    void onCancelEdit();
    void onLeave();
    void onDungeon();
    void switchWindows();
    void onMembersChanged();
    void onMemberRemoved(int uid);
    void onAppointed();

    bool _officer;
    bool _firstFill = true;
    int _ownUid = -1;
    int _ownOffice = 0;
    int _selectedUid = -1;
    int _selectedRow = 0;
    int _chosenOffice = 0;
    int _openedOffice = 0;
    bool _switching = false;
    std::vector<Row> _rows;
    std::map<int, OfficeRow> _offices;
    std::vector<ApplicationRow> _applications;
    eng::Ptr<eng::Node> _frame;

    eng::ListView* _list = nullptr;
    eng::Text* _guildName = nullptr;
    eng::Text* _descriptionText = nullptr;  // ordinary window
    eng::TextField* _description = nullptr; // officer window
    eng::Button* _edit = nullptr;
    eng::Text* _editLabel = nullptr;
    eng::Button* _cancelEdit = nullptr;
    eng::Button* _applicationsBtn = nullptr;
    eng::Widget* _redPoint = nullptr;
    eng::Button* _leave = nullptr;
    eng::Text* _leaveLabel = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _dismiss = nullptr;
    eng::Button* _appoint = nullptr;
    eng::Button* _dungeon = nullptr;
    eng::Widget* _backdrop = nullptr;
    eng::Widget* _appointPanel = nullptr;
    eng::Button* _appointConfirm = nullptr;
    eng::Widget* _applicationPanel = nullptr;
    eng::ListView* _applicationList = nullptr;
    eng::Button* _closeApplications = nullptr;
};

class ManageMember : public GuildMemberWnd {
public:
    static constexpr const char* kLayout = "ccsRes/ui_gonghui_2.csb";
    static eng::Ptr<ManageMember> create();
    ManageMember() : GuildMemberWnd(true, kLayout) {}
};

class NormalMember : public GuildMemberWnd {
public:
    static constexpr const char* kLayout = "ccsRes/ui_gonghui_3.csb";
    static eng::Ptr<NormalMember> create();
    NormalMember() : GuildMemberWnd(false, kLayout) {}
};
