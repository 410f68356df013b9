/*
 * Declares the guild list window and what it remembers: the selected guild's uid, the selected
 * row's index and one Row of widget pointers per list item. fillRows, showDetails and placeFrame
 * redraw from that state, and the touch handlers update it and call them.
 */
#pragma once

#include <map>
#include <string>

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

struct GuildInfo;

// The guild window of a lord in no guild: every guild with its member count, the chosen guild's name,
// description and president, a search by exact name, applying, and founding a guild of his own.
class ApplyOrCreateGuild : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_gongHui_1.csb";
    static constexpr const char* kFrameEffect = "tx_gongHuiLieBiaoKuang.csb";
    static constexpr int kFoundingLevel = 4;     // above this
    static constexpr int kFoundingCopper = 9999; // above this

    static eng::Ptr<ApplyOrCreateGuild> create();
    ApplyOrCreateGuild() : WndBase(kLayout) {}

    // Both limits are exclusive: level 5 with 10000 copper passes, level 4 or 9999 copper does
    // not.
    static bool mayFound(int level, int copper) { return level > kFoundingLevel && copper > kFoundingCopper; }
    int selectedGuild() const { return _selectedGuild; }
    int selectedRow() const { return _selectedRow; }

private:
    struct Row {
        eng::Widget* node = nullptr;
        eng::Text* name = nullptr;
        eng::Text* members = nullptr;
        eng::Widget* frame = nullptr;
        eng::Button* apply = nullptr;
        // -1 marks a row that shows no guild.
        int guildUid = -1;
    };

    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchBegan(eng::Widget* widget) override;

    void fillRows(const std::map<int, GuildInfo>& guilds);
    void showDetails();
    void placeFrame();
    void onRowTouched(std::size_t row);
    void onApply(std::size_t row);
    void onSearch();
    void showCreatePage(bool on);
    void onCreate();

    // Looked up in the guild map by showDetails; an unknown value such as -1 shows no details.
    int _selectedGuild = -1;
    int _selectedRow = 0;
    // Keyed by the item's index in _list, and filled once in init.
    std::map<std::size_t, Row> _rows;
    // Owned here because placeFrame detaches it from one item before adding it to another.
    eng::Ptr<eng::Node> _frame;
    eng::ListView* _list = nullptr;
    eng::TextField* _search = nullptr;
    eng::Button* _searchBtn = nullptr;
    eng::Text* _president = nullptr;
    eng::Text* _description = nullptr;
    eng::Text* _guildName = nullptr;
    eng::Button* _toCreate = nullptr;
    eng::Button* _close = nullptr;
    eng::Widget* _createPage = nullptr;
    eng::Widget* _backdrop = nullptr;
    eng::TextField* _newName = nullptr;
    eng::TextField* _newDescription = nullptr;
    eng::Button* _cancel = nullptr;
    eng::Button* _found = nullptr;
};
