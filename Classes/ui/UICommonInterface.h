#pragma once
// The game's shared visual and audible vocabulary on widgets: grade frames, stars, money and attribute
// texts, goods-name colours, music and sound effects, the shared glows and marks, the gift stamp and
// fly-away, the jump into the chapter scene and the building-open check. Stateless; its sources are
// split by topic (pictures, texts, sounds, effects, navigation).

#include "core/Singleton.h"
#include "engine/base/Geometry.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Node;
class Button;
class ImageView;
class Text;
class TextField;
class EditBox;
} // namespace eng

namespace cscommon {
struct EquimentEffect;
}
class GoodsInfo;
class WuJiangInfo;

class UICommonInterface : public Singleton<UICommonInterface> {
public:
    enum eMusic_backGround {
        Music_KaiPaiFight = 0,
        Music_BossGuan = 1,
        Music_DanTiao = 2,
        Music_WuJiangZhuaBu = 3,
        Music_PvpFight = 4,
        Music_PvpQueue = 5,
        Music_Home = 6,
        Music_ZhangJieList = 7,
        Music_TanSuo = 8,
        Music_Harem = 9,
        Music_TiaoXiMeiNv = 10,
        Music_Task = 11,
    };
    // Child tags and names the shared effects put on their targets, so a later call finds them.
    static constexpr int kGlowTag = 1065;
    static constexpr int kExpressionTag = 1066;
    static constexpr int kRedPointTag = 214;
    static constexpr int kGoodsRingTag = 110;
    static constexpr const char* kNewMarkName = "newTip";
    static constexpr const char* kTapHereName = "lingQu";

    // --- pictures (grades 1 to 6)
    static void setImgBgOfGoods(int grade, eng::ImageView* image, int goodsType);
    static void setBtnBgOfGoods(int grade, eng::Button* button, int goodsType);
    static void setImgFrameOfHero(int grade, eng::ImageView* image);
    static void setImgBgofHero(int grade, eng::ImageView* image);
    static void setBtnFrameOfHero(int grade, eng::Button* button);
    static void setHeroImgBg(int grade, eng::ImageView* image);
    static void setHsSymImg(eng::ImageView* image, int grade);
    static void setImgUnitsTypeOfHero(int unitType, eng::ImageView* image);
    static void setMoneyTypeImg(eng::ImageView* image, int moneyType);
    static void setAttrImg(eng::ImageView* image, int attributeId);
    static void setStarImgs(const std::vector<eng::ImageView*>& images, int count);
    static void setBtnOfHeroPageSelect(const std::map<int, eng::Button*>& buttons, int selectedGrade);
    static void setStarImgsOfHero(std::vector<eng::ImageView*> images, int star, const std::string& heroId,
                                  bool layout, float rowWidth, float y, float originX, float starWidth);
    // Sizes the picture so that its longer side is `size` points.
    static void correctGoodSize(eng::ImageView* image, float size);

    // --- texts
    static void setColorOfGoodsName(int grade, eng::Text* text, int goodsType);
    static std::string getEquipAttrNameByType(int attributeIndex);
    static std::string getGoodsPinJieDesc(const GoodsInfo* goods);
    // Amounts from 100000 on show in tens of thousands when a unit text is given; without one the
    // whole amount is written.
    static void setMoneyTextInfo(float amount, eng::Text* value, eng::Text* unit, eng::Vec2 position);
    // The caller hides the rows beforehand; rows that no attribute fills keep their state.
    static void setEquipProShowInfo(std::pair<eng::Text*, eng::Text*> main,
                                    std::vector<std::pair<eng::Text*, eng::Text*>> rows,
                                    const cscommon::EquimentEffect& effect);

    // --- sounds
    static void playMusic(int music);
    static void playEffectOfClickTollgateOrLabel();
    static void playEffectOfGetOrClickGoods();
    static void playEffectOfGeneralBtn();
    static void playEffectOfBtnBuild();
    static void playEffectOnFailStrengthOrAdvance();
    static void playEffectOfEquipmentPart();
    static void playEffectOfpageTurn();
    static void playEffectOfSeal();
    static void playOpenBox();
    static void playBiaoQing();
    static void playEffect_moveJianTou();
    static void playEffect_calcelMove();
    static void playEffectOfFashu();
    static void playEffectOfWuli();
    static void playEffectOfCardHurt(int sex);
    static void playEffectOfCardBattle(int moment);
    static void playKillEffect_PWS(int kills);
    static void setEffectVolume(int level);

    // --- effects
    static void moneyShow(eng::ImageView* image, int kind, float scale);
    static void bgStarShow(eng::ImageView* image, float scale);
    static void bgHeroShow(eng::ImageView* image, float scale, eng::Node* parent, bool alt);
    static void heroExpressionShow(eng::ImageView* image, bool show, const std::string& heroId, int state);
    static void playAnimateOfGoodsBg(eng::ImageView* image, int grade, float scale);
    static void playRedArm(eng::ImageView* image);
    static void playAnimateOfNewLight(eng::ImageView* image);
    static void playAnimateOfBeautifulGirl(eng::ImageView* image, bool flip);
    static void playAnimateOfSwitchHero(eng::Button* button, bool on);
    static void playAnimateOfManyBtns(eng::Button* button);
    static void playAnimateOfSeal(eng::Button* button, eng::Node* parent, eng::Vec2 offset,
                                  eng::ImageView* image);
    static void showGiftImgs(const std::vector<eng::Node*>& gifts, eng::Size size, eng::Node* parent);
    static void getTargetTempPos(const std::vector<eng::Node*>& nodes,
                                 std::map<eng::Node*, eng::Vec2>& positions, eng::Size size);

    // --- navigation
    static bool replaceToChapterScene(int chapter, bool replace);
    static bool checkBuildOpenByType(int building, bool showMessage);
    static std::map<int, WuJiangInfo*> getAllHeroes_sort();
    static void switchTextField2EditBox(eng::TextField* field, eng::EditBox* box, eng::Color4 first,
                                        eng::Color4 second, const std::string& text);
};
