#pragma once
// The story dialogue of a PvE battle scene: lines alternate between a left and a right panel, each with
// the speaker's head and the text; a tap goes on to the next line, and the end runs the quit callback.
// A speaker is a hero id, or "player" for the player.
#include "ui/WndBase.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class ImageView;
class Text;
} // namespace eng

enum class BattleDlgDirection : int {
    Left = 0,
    Right = 1,
};

class BattleDialogWnd : public WndBase {
public:
    using Line = std::pair<std::string, std::string>; // (speaker, text)
    static constexpr const char* kPlayerSpeaker = "player";

    static eng::Ptr<BattleDialogWnd> create();
    BattleDialogWnd() : WndBase("ccsRes/ui_zhanChang_DuiHuaKuang.csb") {}

    // An empty list quits at once; otherwise the first line shows on the left.
    void setDlgContents(std::vector<Line> contents);
    void setQuitCallback(std::function<void()> callback) { _quit = std::move(callback); }
    void gotoNextDlg();
    void switchToNextdlg(BattleDlgDirection direction, const std::string& speaker, const std::string& text);
    void onQuit();

    int getIndex() const { return _index; }
    BattleDlgDirection getDirection() const { return _direction; }

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    std::vector<Line> _contents;
    int _index = 0;
    BattleDlgDirection _direction = BattleDlgDirection::Left;
    std::string _speaker;
    std::function<void()> _quit;
    bool _quitting = false;
    eng::Node* _skip = nullptr;
    eng::Node* _touchPanel = nullptr;
    std::map<BattleDlgDirection, eng::Node*> _panels;
    std::map<BattleDlgDirection, eng::ImageView*> _heads;
    std::map<BattleDlgDirection, eng::Text*> _texts;
};
