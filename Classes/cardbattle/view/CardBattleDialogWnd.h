#pragma once

#include "cardbattle/core/CardBattleSceneDef.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

#include <functional>

// The side of the window a line is spoken from.
enum CardBattleDlgDirection : int {
    kDlgLeft = 0,
    kDlgRight = 1,
};

// The conversation of a card scene: one line at a time, in one of two speech panels that alternate when
// the speaker changes. A touch shows the next line; after the last, or on "Skip", the quit callback runs.
class CardBattleDialogWnd : public eng::Layer {
public:
    CardBattleDialogWnd() = default;
    bool init() override;

    void setQuitCallback(std::function<void()> callback) { _onQuit = std::move(callback); }
    void setDlgContents(const CardBattleSceneDef::Dialogue& lines);
    void gotoNextDlg();
    void onQuit();
    CardBattleDlgDirection side() const { return _side; }
    int index() const { return _index; }
    // The picture of the speaker shown on a side, empty when that side shows no face.
    const std::string& face(int side) const { return _faces[side & 1]; }

    static constexpr const char* kPlayer = "player";

private:
    void switchToNextdlg(CardBattleDlgDirection side, const std::string& speaker, const std::string& text);

    CardBattleSceneDef::Dialogue _lines;
    int _index = 0;
    CardBattleDlgDirection _side = kDlgLeft;
    std::string _speaker;
    eng::Node* _panels[2] = {nullptr, nullptr};
    eng::Node* _portraitSlots[2] = {nullptr, nullptr};
    eng::Label* _texts[2] = {nullptr, nullptr};
    std::string _faces[2];
    std::function<void()> _onQuit;
    bool _quit = false;
};
