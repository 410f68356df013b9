#pragma once
// The game's instruction book: six picture pages with a caption each over a darkened screen, turned with
// the blinking arrows at the sides and closed with the button of the last page or by a touch outside the
// page.

#include <map>

#include "engine/scene/Scene.h"

namespace eng {
class Button;
class ImageView;
class Widget;
} // namespace eng

class GameIntro : public eng::ColorLayer {
public:
    static constexpr int kPages = 6;
    static constexpr int kCaptionTag = 101;
    static constexpr int kPictureTag = 102;
    static constexpr int kBoardTag = 100;
    static constexpr int kTitleFrameTag = 1005;
    static constexpr float kPageSide = 690;
    static constexpr float kSlideSeconds = 0.5f;

    // Null when it cannot be built; the caller adds it to the scene.
    static eng::Ptr<GameIntro> create();
    GameIntro() = default;
    ~GameIntro() override;

    bool init() override;
    void initImgModel();
    void initImgs();
    void setShow(int page, const std::string& picture, const std::string& text);
    void initBtn();
    void onClickLeft();
    void onClickRight();

    int current() const { return _current; }
    bool leftShown() const;
    bool rightShown() const;

private:
    void onTouchEnd(eng::Vec2 world);
    // The slide of a page sideways; pages before the current one wait off the left edge, the others off
    // the right.
    void slide(eng::Widget* page, float dx);

    std::map<int, eng::Widget*> _pages;
    int _current = 0;
    eng::Size _screen;
    eng::Button* _leftArrow = nullptr;
    eng::Button* _leftArea = nullptr;
    eng::Button* _rightArrow = nullptr;
    eng::Button* _rightArea = nullptr;
    eng::Button* _closeButton = nullptr;
    eng::ImageView* _touchFrame = nullptr;
};
