/*
 * Turns the item table into one prototype per id and hands out copies of them. createWithXml has
 * initWithXml open the table and check its groups, then buildWithXmlElement makes a data object
 * from a row, given the kind of the row's group. The results are kept under their lower-cased id.
 * getBodyData clones the stored entry, so blood lost by one placed item reaches neither the
 * prototype nor another item of the same id.
 */
#include "battle/items/ItemBodyData.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "cscommon/table/XmlTable.h"
#include "data/ClientContent.h"
#include "engine/base/Log.h"

namespace {
constexpr float kCrashMinBlood = 0;
constexpr float kShooterMinBlood = -1;

std::string lowered(std::string text) {
    // The parameter is unsigned because tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The groups of the table, in the order they are read, with the kind of their items.
struct Group {
    const char* name;
    ItemType type;
};
// The order matters when an id occurs in two groups: the first one read keeps it, so a barrier
// wins over a shooter of the same id.
constexpr Group kGroups[] = {{"barriers", ItemType::Barrier},
                             {"props", ItemType::Prop},
                             {"crashs", ItemType::Crash},
                             {"shoots", ItemType::Shooter}};
} // namespace

eng::Ptr<ItemBodyData> ItemBodyData::buildWithXmlElement(const cscommon::XmlRow& row, ItemType type) {
    // The kinds run from 1 to 4 without a gap, so two comparisons catch a number cast from
    // outside. A kind added after Shooter needs this bound moved.
    if (type < ItemType::Barrier || type > ItemType::Shooter) return nullptr;
    auto data = eng::make<ItemBodyData>();
    if (!data) return nullptr;
    // The kind has to be set before the row is read, since initWithXmlElement chooses the required
    // and the optional attributes by it.
    data->type = type;
    return data->initWithXmlElement(row) ? data : nullptr;
}

bool ItemBodyData::initWithXmlElement(const cscommon::XmlRow& row) {
    if (!BodyData::init() || !row.has("id")) return false;
    const bool fights = type == ItemType::Crash || type == ItemType::Shooter;
    // Both fighting kinds need "xue", but "gong" is required of shooters alone, although it is
    // read for crashes too.
    if (fights && !row.has("xue")) return false;
    if (type == ItemType::Shooter && !row.has("gong")) return false;
    id = row.text("id");
    sprite = row.text("sprite");
    armature = row.text("armature");
    if (type != ItemType::Barrier) effect = row.text("effect");
    if (type == ItemType::Barrier || type == ItemType::Crash) resi = row.real("resi");
    if (fights) {
        const float xue = row.real("xue");
        attribute.xue = {xue, xue, type == ItemType::Crash ? kCrashMinBlood : kShooterMinBlood};
        const float gong = row.real("gong");
        attribute.gong = {gong, gong, 0};
    }
    if (type == ItemType::Shooter) {
        throwing = row.text("throwing");
        throwingX = row.real("throwingX");
        throwingY = row.real("throwingY");
        move = row.real("move");
        radius = row.real("radius");
        minZhong = row.real("minZhong");
        rangeTop = row.real("rangeTop");
        rangeValue = rangeTop;
        rangeBottom = row.real("rangeBottom");
    }
    return true;
}

bool ItemBodyData::isDie() const {
    if (type == ItemType::Barrier || type == ItemType::Prop) return false;
    // Truncation goes towards zero, so an item at 0 or at -0.5 still lives, and one at -1 is dead.
    return std::trunc(attribute.xue.value) < 0;
}

// Copies field by field, with the attributes as they are now. A field added to the class must be
// added here as well, or placed items will get its default instead of the table's value.
eng::Ptr<ItemBodyData> ItemBodyData::clone() const {
    auto copy = eng::make<ItemBodyData>();
    if (!copy) return nullptr;
    copy->flag = flag;
    copy->attribute = attribute;
    copy->resi = resi;
    copy->type = type;
    copy->id = id;
    copy->sprite = sprite;
    copy->armature = armature;
    copy->effect = effect;
    copy->move = move;
    copy->radius = radius;
    copy->minZhong = minZhong;
    copy->rangeValue = rangeValue;
    copy->rangeTop = rangeTop;
    copy->rangeBottom = rangeBottom;
    copy->throwing = throwing;
    copy->throwingX = throwingX;
    copy->throwingY = throwingY;
    return copy;
}

ItemBodyBuilder* ItemBodyBuilder::createWithXml(const std::string& path) {
    auto builder = std::make_unique<ItemBodyBuilder>();
    // The builder becomes the shared instance only once the whole table is read. On failure an
    // earlier builder is dropped too, so getInstance cannot go on serving an old table.
    if (!builder->initWithXml(path)) {
        destroy();
        return nullptr;
    }
    return Singleton<ItemBodyBuilder>::adopt(std::move(builder));
}

bool ItemBodyBuilder::initWithXml(const std::string& path) {
    const cscommon::XmlTable table = cscommon::XmlTable::open(clientContent(), path);
    const cscommon::XmlRow elements = table.ok() ? table.child("elements") : cscommon::XmlRow{};
    if (!elements) {
        eng::log::warn("battle", "item table {} cannot be read", path);
        return false;
    }
    // The groups are all checked before the first row is read, so a table that lacks one fails
    // with no entries stored.
    for (const Group& group : kGroups)
        if (!elements.child(group.name)) {
            eng::log::warn("battle", "item table {} lacks its {}", path, group.name);
            return false;
        }
    for (const Group& group : kGroups)
        for (const cscommon::XmlRow row : elements.child(group.name).rows()) {
            eng::Ptr<ItemBodyData> data = ItemBodyData::buildWithXmlElement(row, group.type);
            if (!data) continue; // a row without its required attributes is skipped
            // Ids that differ only in case share a key, and the first row keeps it. The data's own
            // id retains the table's spelling, which later names the shape file.
            _items.try_emplace(lowered(data->id), data);
        }
    return true;
}

eng::Ptr<ItemBodyData> ItemBodyBuilder::getBodyData(const std::string& id) const {
    auto found = _items.find(lowered(id));
    return found == _items.end() ? nullptr : found->second->clone();
}
