#pragma once
// What a scene item is, as the item table "unit/base.xml" defines it: barriers and props that never die,
// crashes and shooters whose blood can run out. The table is read once per battle into ItemBodyBuilder;
// each placed item gets its own copy of its kind's data.

#include <string>
#include <unordered_map>

#include "battle/elements/BodyData.h"
#include "core/Singleton.h"

namespace cscommon {
class XmlRow;
}

enum class ItemType : int {
    Barrier = 1,
    Prop = 2,
    Crash = 3,
    Shooter = 4,
};

class ItemBodyData : public BodyData {
public:
    // Null for a row that lacks a required attribute, or for a kind that is none of the four. It stands
    // for each kind's createWithXmlElement and the createRef of its creator: the kinds share one reader.
    static eng::Ptr<ItemBodyData> buildWithXmlElement(const cscommon::XmlRow& row, ItemType type);

    // The integer part of the blood below 0; barriers and props never die.
    virtual bool isDie() const;
    bool isLifecycleEnd() const override { return isDie(); }
    virtual eng::Ptr<ItemBodyData> clone() const;

    float resi = 0; // restitution of the item's fixtures
    ItemType type = ItemType::Barrier;
    std::string id, sprite, armature, effect;
    // Shooters only.
    float move = 0, radius = 0, minZhong = 0;
    float rangeValue = 0, rangeTop = 0, rangeBottom = 0;
    std::string throwing;
    float throwingX = 0, throwingY = 0;

protected:
    bool initWithXmlElement(const cscommon::XmlRow& row);
};

// The item table of one battle, by lower-cased item id.
class ItemBodyBuilder {
public:
    static constexpr const char* kTable = "unit/base.xml";
    // Null (and no builder) when the table is missing, malformed or lacks a group.
    static ItemBodyBuilder* createWithXml(const std::string& path);
    static ItemBodyBuilder* getInstance() { return Singleton<ItemBodyBuilder>::peekInstance(); }
    static void destroy() { Singleton<ItemBodyBuilder>::destroy(); }

    // A copy of the entry, looked up without regard to case; null when the table lacks it.
    eng::Ptr<ItemBodyData> getBodyData(const std::string& id) const;
    std::size_t size() const { return _items.size(); }

private:
    bool initWithXml(const std::string& path);
    std::unordered_map<std::string, eng::Ptr<ItemBodyData>> _items;
};
