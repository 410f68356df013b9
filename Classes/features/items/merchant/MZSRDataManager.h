#pragma once
// The travelling merchant's offer as the server set it: whether he is here, the numbered slots he
// sells from, and the backpack uid of what the last purchase delivered.

#include <map>
#include <memory>
#include <string>

struct MZSRGoodsInfo {
    bool isYuanbao = false; // priced in ingots, else copper
    int idx = -1;           // the slot
    int num = 0;            // pieces left; 0 is sold out
    int price = 0;          // list price of one piece
    int discount = 100;     // percent of the list price charged
    std::string id;         // a goods id, or "hero_" and a hero id
};

class MZSRDataManager {
public:
    using Goods = std::map<int, std::unique_ptr<MZSRGoodsInfo>>;

    static MZSRDataManager* create();
    static MZSRDataManager* getInstance();
    static void destroy();

    void updateState(bool open) { m_open = open; }
    bool isOpen() const { return m_open; }
    const Goods& getGoodsInfos() const { return m_goods; }
    MZSRGoodsInfo* getGoodsInfo(int idx) const;
    // A known slot takes every value as given; a new one is stored only with a stock of 0 or more.
    void addGoods(int idx, const std::string& id, int num, int price, bool isYuanbao, int discount);
    void setGoodUid_buy(int uid) { m_boughtUid = uid; }
    int getGoodUid_buy() const { return m_boughtUid; }
    // Empties the offer; the open flag and the bought uid stay.
    void cleanup() { m_goods.clear(); }

private:
    bool m_open = false;
    int m_boughtUid = -1;
    Goods m_goods;
};
