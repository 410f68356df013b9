// The inner court's first visit: the client asks for the consorts, is told the list is complete, asks for
// the clues and gets them; that last answer is what the town's wait ends on.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;

class SandboxHarem : public sandboxtest::SandboxSession {
protected:
    SandboxHarem() : SandboxSession("kv-harem") {}
    void prepareAssets(const fs::path& assets) override {
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="1" copper="500" ingots="30" stamina="60"><hero id="sunCe"/></newRole>)";
    }
    std::vector<HaremMsg> ask(HaremMsg::Type type) {
        HaremMsg msg;
        msg.set_type(type);
        std::vector<HaremMsg> out;
        for (const auto& frame :
             ofType(call(cscommon::MessageType::Harem, msg), cscommon::MessageType::Harem))
            out.push_back(frame.as<HaremMsg>());
        return out;
    }
};

TEST_F(SandboxHarem, TheFirstVisitGetsTheWholeCourtAndItsClues) {
    const auto court = ask(HaremMsg::ALLCONCUBIINEINFO);
    ASSERT_EQ(court.size(), 2u);
    EXPECT_EQ(court[0].type(), HaremMsg::ALLCONCUBIINEINFO);
    EXPECT_TRUE(court[0].issendallinfo());
    EXPECT_EQ(court[0].info_size(), 0); // a new lord has no consorts
    EXPECT_EQ(court[1].type(), HaremMsg::ALLCONCUBLINEINFOSUCC);

    const auto clues = ask(HaremMsg::All_CONCUBLINE_CLUEINFO);
    ASSERT_EQ(clues.size(), 1u);
    EXPECT_EQ(clues[0].type(), HaremMsg::All_CONCUBLINE_CLUEINFO);
}

} // namespace
