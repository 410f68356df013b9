#include "sandbox/World.h"

#include <chrono>
#include <vector>

#include "cscommon/Log.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Records.h"

namespace sandbox {

namespace {
constexpr int kGuideOver = 99999; // the tutorial id that means every tutorial is done
constexpr int kMan = 0;           // a role's sex, as RoleMsg.sex
} // namespace

World::World(std::filesystem::path dataDir, std::shared_ptr<const cscommon::ContentFiles> content)
    : _accounts(std::move(dataDir)), _content(std::move(content)) {}

Session* World::sessionOf(int accountId) const {
    const auto it = _sessions.find(accountId);
    return it == _sessions.end() ? nullptr : it->second;
}

void World::bind(int accountId, Session* session) {
    _sessions[accountId] = session;
}

void World::unbind(Session* session) {
    std::vector<int> gone;
    for (auto it = _sessions.begin(); it != _sessions.end();) {
        if (it->second == session) {
            gone.push_back(it->first);
            it = _sessions.erase(it);
        } else {
            ++it;
        }
    }
    for (int accountId : gone) {
        for (const auto& hook : _registry.disconnectHooks()) {
            hook(*this, accountId);
        }
    }
}

void World::forEachSession(const std::function<void(int accountId, Session&)>& fn) const {
    for (const auto& [id, session] : _sessions) {
        fn(id, *session);
    }
}

std::int64_t World::now() const {
    if (_clock) {
        return _clock();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void World::createRole(Account& account, const std::string& name, int sex) {
    account.hasRole = true;
    account.role = RoleRecord{};
    account.role.name = name;
    account.role.sex = sex;
    // A lord plays the tutorial road when this world leads every new lord along it or his file asks for it
    // (section "guide", key "road" 1); otherwise he starts with it done.
    const bool road = _tutorialForNewLords || account.getInt("guide", "road") == 1;
    account.guides.clear();
    if (!road) account.guides.push_back(kGuideOver);

    cscommon::XmlTable table = cscommon::XmlTable::open(*_content, "config/newRole.xml");
    const cscommon::XmlRow root = table.root();
    account.role.level = root.integer("level", 1);
    account.role.copper = root.integer("copper");
    account.role.ingots = root.integer("ingots");
    account.role.stamina = root.integer("stamina");
    account.role.packCapacity = root.integer("packCapacity");
    // A lord starts with the face chosen at creation: the man's head when the table names one.
    const std::string_view manHead = root.view("headIconMan");
    account.role.headIcon = std::string(sex == kMan && !manHead.empty() ? manHead : root.view("headIcon"));
    account.role.pveChapter = root.integer("pveChapter", 1);
    account.role.pveMission = root.integer("pveMission", 1);
    for (const cscommon::XmlRow row : root.rows("hero")) {
        HeroMsg hero;
        hero.set_uid(account.nextHeroUid++);
        hero.set_id(std::string(row.text("id")));
        hero.set_level(row.integer("level", 1));
        hero.set_star(row.integer("star", 1));
        hero.set_state(row.integer("state"));
        hero.set_shape(row.integer("shape", 1)); // a new hero wears his first figure
        account.heroes[hero.uid()] = encodeRecord(hero);
    }
    for (const cscommon::XmlRow row : root.rows("goods")) {
        GoodsMsg goods;
        goods.set_uid(account.nextGoodsUid++);
        goods.set_id(std::string(row.text("id")));
        goods.set_num(row.integer("num", 1));
        goods.set_gdstype(row.integer("gdsType"));
        account.goods[goods.uid()] = encodeRecord(goods);
    }
    if (!table.finish()) {
        cscommon::logf("sandbox: config/newRole.xml did not load; the role starts empty");
    }
    for (const auto& hook : _registry.newAccountHooks()) {
        hook(account, *this);
    }
    _accounts.save(account);
}

} // namespace sandbox
