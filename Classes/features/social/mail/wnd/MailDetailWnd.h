#pragma once

#include <map>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

struct MailInfo;

// One mail: its title, text, send time and goods, three to a row; take the goods or delete the mail.
// The mail is looked up in the store by its id at every use, so a mail deleted under the window is
// simply gone.
class MailDetailWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_youXiang_YouJianXinXi.csb";
    static constexpr int kGoodsPerRow = 3;
    static constexpr float kGoodsSize = 130;
    static constexpr int kTextDelete = 74;

    static eng::Ptr<MailDetailWnd> create();
    MailDetailWnd() : WndBase(kLayout) {}

    void setMailInfo(int mailId);
    int getMailId() const { return _mailId; }
    // The frame and picture a goods id shows with, and whether it counts as one (equipment).
    struct GoodsLook {
        std::string frame;
        std::string picture;
        bool single = false;
        int heroFrameGrade = 0; // equipment: the hero-quality frame of this grade
    };
    static GoodsLook lookOf(const std::string& goodsId, int num);

private:
    struct GoodsCell {
        eng::ImageView* cell = nullptr;
        eng::ImageView* picture = nullptr;
        eng::Text* count = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    MailInfo* mail() const;
    void initGoodsList(std::size_t goods);
    void updateBtnState();
    void loadMailGainsInfo();
    void hideGoods();
    void onBtnDel();
    void deleteMail();
    void onBtnGain();

    int _mailId = -1;
    bool _hasGoods = false;
    std::map<int, GoodsCell> _goodsCells;
    eng::Widget* _root = nullptr;
    eng::ListView* _list = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _delete = nullptr;
    eng::Button* _gain = nullptr;
    eng::Text* _gainLabel = nullptr;
    eng::Text* _title = nullptr;
    eng::Text* _content = nullptr;
    eng::Text* _time = nullptr;
    std::string _gainNormal;
    std::string _gainText;
};
