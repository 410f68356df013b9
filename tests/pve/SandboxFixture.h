#pragma once
// A sandbox world over the campaign's real starter tables, one logged-in account, and a session whose
// frames the test reads back.

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/features/pve/PveAccount.h"
#include "support/SandboxSession.h"
#include "support/SourceTree.h"

namespace pvetest {

namespace fs = std::filesystem;
using sandboxtest::SentFrame;

class SandboxFixture : public sandboxtest::SandboxSession {
protected:
    SandboxFixture() : SandboxSession("kv-pve") {}

    // The checkout the tests were built from.
    static fs::path sourceRoot() { return testsupport::sourceTree(); }

    void prepareAssets(const fs::path& assets) override {
        fs::copy(sourceRoot() / "content/pve/files/config", assets / "config", fs::copy_options::recursive);
        // The real-time stages of the campaign stand beside its card stages.
        fs::copy(sourceRoot() / "content/battlestages/files/config", assets / "config",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="1" copper="500" ingots="30" stamina="60"><hero id="sunCe"/><hero id="daQiao"/></newRole>)";
        // Levels start at 0, 40 and 100 exp; stamina caps 60, 62, 64.
        std::ofstream(assets / "config/LevelAndExp.xml")
            << R"(<levels><level level="1" roleExp="0" heroExp="0" tiLiMax="60"/>)"
               R"(<level level="2" roleExp="40" heroExp="30" tiLiMax="62"/>)"
               R"(<level level="3" roleExp="100" heroExp="90" tiLiMax="64"/></levels>)";
    }
    void prepareWorld(sandbox::World& w) override {
        // Only the sure drops fall, so that every run gives the same goods.
        sandbox::pve::setRoll([](int, int high) { return high; });
        w.setClock([this] { return now; });
    }
    void TearDown() override {
        SandboxSession::TearDown();
        sandbox::pve::setRoll({});
    }

    std::int64_t now = 1767225600; // a Thursday
};

} // namespace pvetest
