// Grade frames, hero grounds, stars, badges and money pictures on widgets.
#include "ui/UICommonInterface.h"

#include "cscommon/hero/HeroTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "ui/common/Vocabulary.h"

namespace {

// Puts the pictures named by the vocabulary on widgets that the caller owns. Most setters turn a
// grade, kind or count into a file name and pass it to one helper, which ignores a null image and
// an empty name, so a value without a picture leaves the old one in place. Buttons are loaded
// directly, after their own null check. The hero star row goes further: it decides how many stars
// to show and can centre them after a short delay.
constexpr float kStarGap = 5;
constexpr float kStarDelay = 0.1f;
const char* kPageSelected = "rwYQ3.png";
const char* kPageIdle = "rwYQ1.png";

void load(eng::ImageView* image, const std::string& picture) {
    if (image && !picture.empty()) image->loadTexture(picture);
}

} // namespace

void UICommonInterface::setImgBgOfGoods(int grade, eng::ImageView* image, int goodsType) {
    if (!image) return;
    load(image, vocab::goodsFrameOfImage(grade, goodsType));
    // Visibility needs the null check above, since only the picture helper copes with a null
    // image.
    image->setVisible(true);
}

// A soul stone keeps the button's own picture.
void UICommonInterface::setBtnBgOfGoods(int grade, eng::Button* button, int goodsType) {
    if (!button) return;
    // Can load without a test for an empty name, because goodsFrameOfButton returns a file name
    // for any grade.
    if (goodsType != vocab::kSoulStoneType) button->loadTextureNormal(vocab::goodsFrameOfButton(grade));
    button->setVisible(true);
}

void UICommonInterface::setImgFrameOfHero(int grade, eng::ImageView* image) {
    load(image, vocab::heroFrame(grade));
}

// Differs from setImgFrameOfHero in one way: it also makes the image visible, so a hidden ground
// appears.
void UICommonInterface::setImgBgofHero(int grade, eng::ImageView* image) {
    if (!image) return;
    load(image, vocab::heroFrame(grade));
    image->setVisible(true);
}

void UICommonInterface::setBtnFrameOfHero(int grade, eng::Button* button) {
    if (!button) return;
    const std::string frame = vocab::heroFrame(grade);
    button->loadTextures(frame, frame, "");
}

void UICommonInterface::setHeroImgBg(int grade, eng::ImageView* image) {
    load(image, vocab::heroCardBackground(grade));
}

void UICommonInterface::setHsSymImg(eng::ImageView* image, int grade) {
    load(image, vocab::soulStoneMark(grade));
}

void UICommonInterface::setImgUnitsTypeOfHero(int unitType, eng::ImageView* image) {
    // An unknown unit type falls back to the first picture, so the image always changes here,
    // unlike with the soul stone, money and attribute pictures.
    load(image, vocab::heroUnitTypePicture(unitType));
}

void UICommonInterface::setMoneyTypeImg(eng::ImageView* image, int moneyType) {
    load(image, vocab::moneyTypePicture(moneyType));
}

void UICommonInterface::setAttrImg(eng::ImageView* image, int attributeId) {
    load(image, vocab::attributePicture(attributeId));
}

void UICommonInterface::setStarImgs(const std::vector<eng::ImageView*>& images, int count) {
    // With a count of 3 and five images, indices 0 to 2 get the full star and 3 and 4 the empty
    // one. Visibility stays as it was.
    for (size_t i = 0; i < images.size(); ++i)
        load(images[i], vocab::starPicture(static_cast<int>(i) < count));
}

void UICommonInterface::setBtnOfHeroPageSelect(const std::map<int, eng::Button*>& buttons,
                                               int selectedGrade) {
    for (const auto& [grade, button] : buttons) {
        if (!button) continue;
        // The second texture is the selected picture for every button, so only the first one tells
        // the chosen grade from the rest.
        button->loadTextures(grade == selectedGrade ? kPageSelected : kPageIdle, kPageSelected, "");
    }
}

void UICommonInterface::setStarImgsOfHero(std::vector<eng::ImageView*> images, int star,
                                          const std::string& heroId, bool layout, float rowWidth, float y,
                                          float originX, float starWidth) {
    const auto* heroes = cscommon::csHeroCfg::getInstance();
    const int grade = heroes->heroBase.getHeroPinJie(heroId);
    const int starMax = heroes->advance.getStarLimit(grade).second;
    const int shapeMax = heroes->advance.getMaxShape(grade);
    // Up to shapeMax the row has shapeMax places; above it, up to starMax, one place per star;
    // beyond starMax none. With limits 5 and 7, star 3 shows three full and two empty, star 6
    // shows six full, and star 8 hides the row.
    const int slots = star <= shapeMax ? shapeMax : (star <= starMax ? star : 0);

    for (size_t k = 1; k <= images.size(); ++k) {
        eng::ImageView* image = images[k - 1];
        if (!image) continue;
        load(image, vocab::starPicture(static_cast<int>(k) <= star));
        image->setVisible(static_cast<int>(k) <= slots);
    }
    // The first image must exist for any layout, as its width is used when the caller passes none.
    if (!layout || images.empty() || !images.front()) return;
    const float width = starWidth > 0 ? starWidth : images.front()->getContentSize().width;
    // Half of the space left over goes before the first star. A row of 200 with five stars of 30
    // leaves 200 - 150 - 20 = 30, so the offset is 15 and the star centres lie at 30, 65, 100, 135
    // and 170 from originX.
    const float offset = (rowWidth - width * slots - kStarGap * (slots - 1)) * 0.5f;
    for (int j = 0; j < slots && j < static_cast<int>(images.size()); ++j) {
        eng::ImageView* image = images[j];
        if (!image) continue;
        const eng::Vec2 place{originX + offset + width * 0.5f + (width + kStarGap) * j, y};
        image->setVisible(false);
        // A weak pointer, because the image may be gone before the delay ends. This name hides the
        // star count inside the loop.
        eng::WeakPtr<eng::ImageView> star(image);
        image->runAction(
            eng::Sequence::create({eng::Delay::create(kStarDelay), eng::Call::create([star, place] {
                                       if (eng::ImageView* s = star.get()) {
                                           s->setPosition(place);
                                           s->setVisible(true);
                                       }
                                   })}));
    }
}

void UICommonInterface::correctGoodSize(eng::ImageView* image, float size) {
    if (!image) return;
    const eng::Size natural = image->getTextureSize();
    // The longer side becomes size and the ratio is kept: a 120 by 60 texture fitted to 90 gets k
    // = 0.75 and ends as 90 by 45. A texture without extent returns early, which avoids a division
    // by zero.
    const float longer = std::max(natural.width, natural.height);
    if (longer <= 0) return;
    const float k = size / longer;
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize({k * natural.width, k * natural.height});
}
