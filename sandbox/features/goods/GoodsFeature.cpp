// The backpack a new role starts with: a starter pack from config/starterPack.xml, each item with the goods
// type of its id (also for goods given earlier without one).

#include "cscommon/Log.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"

namespace {

constexpr const char* StarterPack = "config/starterPack.xml";

void giveStarterPack(sandbox::Account& account, const sandbox::World& world) {
    for (auto& [uid, bytes] : account.goods) {
        auto goods = sandbox::decodeRecord<GoodsMsg>(bytes);
        if (goods.gdstype() != cscommon::GoodsNone) continue;
        goods.set_gdstype(cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goods.id()));
        bytes = sandbox::encodeRecord(goods);
    }
    cscommon::XmlTable table = cscommon::XmlTable::open(world.content(), StarterPack);
    for (const cscommon::XmlRow row : table.rows("goods")) {
        const std::string id = row.text("id");
        const int type = cscommon::csGoodsCfg::getGoodsTypeByGoodsId(id);
        if (type == cscommon::GoodsNone) {
            row.fail("no goods kind in the id " + id);
            continue;
        }
        // Equipment is one piece an item; other goods stack.
        const int pieces = type == cscommon::GoodsEquipment ? row.integer("num", 1) : 1;
        for (int i = 0; i < pieces; ++i) {
            GoodsMsg goods;
            goods.set_uid(account.nextGoodsUid++);
            goods.set_id(id);
            goods.set_num(type == cscommon::GoodsEquipment ? 1 : row.integer("num", 1));
            goods.set_gdstype(type);
            account.goods[goods.uid()] = sandbox::encodeRecord(goods);
        }
    }
    if (!table.finish()) cscommon::logf("sandbox: {} did not load whole", StarterPack);
}

} // namespace

KV_SANDBOX_FEATURE(goods) {
    registry.onNewAccount(giveStarterPack);
}
