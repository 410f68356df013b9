// The sandbox's web login over hostile forms: any body, read as the client's form, gets a JSON answer
// with a result code, and the accounts it makes or signs stay readable.
#include "FuzzScratch.h"
#include "FuzzTarget.h"

#include "cscommon/Log.h"
#include "cscommon/table/ContentFiles.h"
#include "sandbox/AccountStore.h"
#include "sandbox/WebServer.h"
#include "sandbox/World.h"

#include <httplib.h>
#include <rapidjson/document.h>

#include <memory>
#include <string_view>

namespace {

struct Stage {
    Stage() {
        cscommon::setLogSink([](std::string_view) {});
        const auto content = fuzz::scratch() / "content";
        std::filesystem::create_directories(content / "config");
        std::ofstream(content / "config/newRole.xml")
            << R"(<newRole level="1" copper="500" ingots="20" stamina="60" packCapacity="50")"
               R"( headIcon="tx_lady.png" headIconMan="tx_lord.png"><hero id="heroA" level="3"/></newRole>)";
        world = std::make_unique<sandbox::World>(
            fuzz::scratch() / "data",
            std::make_shared<cscommon::FolderFiles>(content, std::vector<std::string>{""}));
        web = std::make_unique<sandbox::WebServer>(*world, fuzz::scratch() / "update",
                                                   fuzz::scratch() / "staged");
    }
    std::unique_ptr<sandbox::World> world;
    std::unique_ptr<sandbox::WebServer> web;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage* stage = new Stage(); // kept to the end, as a server is
    httplib::Params form;
    httplib::detail::parse_query_text(fuzz::text(data, size), form);
    const auto value = [&form](const char* key) {
        auto it = form.find(key);
        return it == form.end() ? std::string() : it->second;
    };
    const std::string answer =
        stage->web->answerLogin(value("reType"), value("user"), value("password"), value("userLoginSign"));
    rapidjson::Document doc;
    doc.Parse(answer.data(), answer.size());
    FUZZ_CHECK(!doc.HasParseError() && doc.IsObject());
    FUZZ_CHECK(doc.HasMember("recode"));
    return 0;
}
