#pragma once
// The fief: the coffer with its fill, the collect and enlarge buttons and the time to the next hour's
// income; the three top offices, always shown; and the offices of one grade at a time, switched with the
// arrows. Tapping an office opens its hero picker, FiefChangeHeroWnd.

#include <map>
#include <string>

#include "features/explore/fief/FiefDataManager.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class LoadingBar;
class Text;
class Widget;
} // namespace eng

class FiefWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_fendi_tongbishouji.csb";
    static constexpr int kFirstGrade = 2;
    static constexpr int kLastGrade = 6;
    static constexpr int kGradeButtons = 8;

    static eng::Ptr<FiefWnd> create() { return make<FiefWnd>(); }
    FiefWnd() : WndBase(kLayout) {}
    ~FiefWnd() override;

    // The grade before and after, wrapping round between 2 and 6.
    static int previousGrade(int grade);
    static int nextGrade(int grade);
    // "mm:ss" to the next whole hour of that local time.
    static std::string toNextHour(int minute, int second);

    int shownGrade() const { return _grade; }
    // The office whose picker is open, empty when none.
    const std::string& pickedOffice() const { return _picked; }

private:
    struct OfficeInfo {
        eng::Button* button = nullptr;
        eng::Text* title = nullptr;
        eng::Text* income = nullptr;
        eng::ImageView* copper = nullptr;
        eng::ImageView* hero = nullptr;
        eng::Widget* hint = nullptr;
        std::string office;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;

    OfficeInfo bindOffice(eng::Button* button);
    void addAnimation();
    void updateShow();
    void updateCofferShow();
    void updateWangOfficeShow();
    void updateNormalOfficeShow();
    void showHolder(OfficeInfo& info, const std::string& heroId, float height, bool expression);
    void showVacant(OfficeInfo& info, int grade, bool expression);
    void updateShowChangHero();
    void switchGrade(int grade);
    void timeCnt();
    void onCollect();
    void onUpgrade();
    void openPicker(const std::string& office);
    const OfficeInfo* officeOfButton(const eng::Widget* widget) const;

    FiefDataManager* _data = nullptr;
    int _grade = kFirstGrade;
    std::string _picked;
    OfficeInfo _top[3];
    OfficeInfo _grades[kGradeButtons];
    std::map<int, OfficeInfoOfXml> _shownOffices;

    eng::Text* _level = nullptr;
    eng::Button* _upgrade = nullptr;
    eng::Button* _close = nullptr;
    eng::Text* _capacity = nullptr;
    eng::LoadingBar* _fill = nullptr;
    eng::Text* _fillText = nullptr;
    eng::Button* _collect = nullptr;
    eng::Text* _countdown = nullptr;
    eng::Button* _previous = nullptr;
    eng::Button* _next = nullptr;
    eng::ImageView* _gradeTitle = nullptr;
    eng::Widget* _gradeArea = nullptr;
};
