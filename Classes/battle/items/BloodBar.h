#pragma once
// The small bar over every hero and field unit: its blood coloured by side, its level and name, its stars
// and the pictures of the states that hold it. Bound to one element uid, it follows that element's blood
// and state pictures on the battle's notification bus without being called again.
//
// The field zooms out to show the whole ground, and so would the bar: its layout keeps at least its own
// size on screen, so that the name stays readable, and grows upwards from its foot, off its hero's figure.

#include <cstdint>
#include <map>
#include <string>

#include "ui/WndBase.h"

namespace eng {
class ImageView;
class LoadingBar;
class Text;
} // namespace eng

class BloodBar : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_zhanChang_RenWuXueTiao.csb";
    static constexpr int kStars = 5;
    static constexpr int kStateSlots = 8;
    // Which name label the bar shows: the second one, or (any other value) the first.
    using nameType = int;
    static constexpr nameType kSecondNameType = 1;

    static eng::Ptr<BloodBar> create();
    // Shown in place over its element: open while it shows.
    bool isOpened() const override { return isRunning() && isVisible(); }
    BloodBar();
    ~BloodBar() override;

    // Binds the bar to the element and colours it by its side; the blood shows a moment later.
    void setHeroInfo(int uid, int blood, int maxBlood);
    // "level name": the part before the first blank in the label, the rest in its child text.
    void setHeroName(const std::string& name);
    void setNameType(nameType type);
    void setStarNum(int stars);
    void correctUiByTeam(int team);
    eng::LoadingBar* getLoadingBar() const { return _bar; }

    void updateBlood(int blood, int maxBlood);
    // The bar's notifications: (blood, maximum blood), and a state picture shown or taken away.
    void updateBlood(void* data);
    void updateStatePic(void* data);
    void addSkillStatePic(const std::string& picture);
    void removeSkillStatePic(const std::string& picture);
    void updateSkillState();
    void centreStates(int shown);

    int uid() const { return _uid; }
    // The pictures shown in the state slots, in slot order.
    std::vector<std::string> shownStates() const;

    // On a field with a bar pass the bar is drawn by the pass, after the bodies (see BarPass).
    void visit(eng::Renderer& renderer, const eng::Affine& parentTransform, uint32_t parentFlags) override;
    void drawInPlace(eng::Renderer& renderer, const eng::Affine& parentTransform, uint32_t parentFlags);

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void registeFunc();
    void unregisteFunc();
    void fitPlaque();

    int _uid = -1;
    std::map<std::string, int> _statePics;
    std::vector<std::string> _shown;
    eng::ImageView* _stars[kStars] = {};
    eng::ImageView* _slots[kStateSlots] = {};
    float _statePitch = 0; // from one state mark to the next, as laid out
    eng::Node* _plaque = nullptr;
    float _plaqueMaxWidth = 0;
    eng::Text* _name = nullptr;
    eng::Text* _secondName = nullptr;
    eng::LoadingBar* _bar = nullptr;
};
