/*
 * Drives the asset updater from check to finished or failed update against a test HTTP server,
 * with scratch directories for the shipped content and the writable storage. A fixture test
 * publishes a manifest and files into state that the server's handlers read under a mutex, then
 * starts an updater and runs the main queue, which is where its events reach the listener. Until
 * that queue runs, no event is recorded. The last test unpacks an archive directly, with neither
 * server nor updater.
 */
#include "HttpServer.h"
#include "Support.h"

#include "engine/files/FileUtils.h"
#include "engine/update/AssetUpdater.h"
#include "engine/update/ZipUnpacker.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

using eng::AssetUpdater;
using eng::UpdateEvent;
using Code = eng::UpdateEventCode;

namespace {

std::string hashOf(const std::string& s) {
    return eng::assetHash(s.data(), s.size());
}

// A zip archive in memory with the given entries.
std::string zipOf(const std::map<std::string, std::string>& entries, const testio::ScratchDir& dir) {
    // The name is fixed, so a second call with the same directory replaces the first archive. The
    // file also stays there afterwards, which the unpacker test relies on.
    std::string path = dir / "build.zip";
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, text] : entries) {
        // With the last argument 0, libzip neither copies nor frees the text. The entries must
        // stay alive until zip_close, which is when the data is read and the archive written.
        zip_source_t* src = zip_source_buffer(z, text.data(), text.size(), 0);
        zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    return dir.read("build.zip");
}

struct RemoteAsset {
    std::string body; // what the server sends
    std::string hash; // what the manifest promises ("" = hash of body)
    // Goes into the manifest and marks the body as an archive to unpack instead of a file to keep.
    bool compressed = false;
    bool cut = false; // the server drops the connection half-way
};

class AssetUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.write("config/a.xml", "old a");
        content.write("config/keep.xml", "keep");
        writeLocalManifest();
        files->reset(content.path());
        files->setWritablePath(writable.path());

        // Answers with whatever status and body the test has set at that moment, so one running
        // server can play every outcome of a check.
        server.routes().Get("/manifest", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.status = manifestStatus;
            res.set_content(manifestBody, "application/json");
        });
        server.routes().Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // The captured path is the asset's name and must equal its key in served; names that
            // were not published get a 404.
            auto it = served.find(req.matches[1].str());
            if (it == served.end()) {
                res.status = 404;
                return;
            }
            if (!it->second.cut) {
                res.set_content(it->second.body, "application/octet-stream");
                return;
            }
            // Copied, because the provider below runs after this handler has returned and released
            // the lock.
            std::string body = it->second.body;
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The response declares the full size, but the second
                                         // call gives up. For a body of 200000 bytes the client
                                         // gets 100000 and then a closed connection.
                                         if (offset > 0) return false; // cut after the first half
                                         sink.write(body.data(), body.size() / 2);
                                         return true;
                                     });
        });
        server.start();
    }
    void TearDown() override { files->reset(content.path()); }

    // Describes version 1.0 with hashes that match the files written in SetUp. The remote address
    // is left empty here and given to the updater in makeUpdater().
    void writeLocalManifest() {
        content.write(
            "update/project.manifest",
            R"({"version":"1.0","remoteManifestUrl":"","packageUrl":"","assets":{"config/a.xml":{"hash":")" +
                hashOf("old a") + R"("},"config/keep.xml":{"hash":")" + hashOf("keep") + R"("}}})");
    }

    // Publishes version `version` with the given assets (plus the unchanged keep.xml).
    void publish(const std::string& version, const std::map<std::string, RemoteAsset>& assets,
                 bool reboot = false) {
        // Held to the end, so that a request never sees the new files together with the old
        // manifest.
        std::lock_guard lock(mutex);
        served.clear();
        // keep.xml is listed but not put into served. An updater that tried to fetch it would get
        // a 404, so an update can only succeed if the matching hash makes it skip the file.
        std::string list = R"("config/keep.xml":{"hash":")" + hashOf("keep") + R"("})";
        for (const auto& [name, asset] : assets) {
            served[name] = asset;
            // An empty hash becomes the hash of the body; a given one is written as it stands,
            // which is how a test makes the promise and the content disagree.
            list += ",\"" + name + "\":{\"hash\":\"" +
                    (asset.hash.empty() ? hashOf(asset.body) : asset.hash) + "\"" +
                    (asset.compressed ? ",\"compressed\":true" : "") + "}";
        }
        manifestStatus = 200;
        manifestBody = R"({"version":")" + version + R"(","packageUrl":")" + server.url("/files/") +
                       R"(","reboot":)" + (reboot ? "true" : "false") + R"(,"assets":{)" + list + "}}";
    }

    std::unique_ptr<AssetUpdater> makeUpdater() {
        // Results are handed over through the queue's poster, so they wait there until the test
        // runs the queue.
        auto updater = std::make_unique<AssetUpdater>("update/project.manifest", files->getWritablePath(),
                                                      main.poster());
        updater->setRemoteManifestUrl(server.url("/manifest"));
        // The fixture's address is the key under which a test can remove this listener again.
        updater->addListener(this, [this](const UpdateEvent& e) { events.push_back(e); });
        return updater;
    }

    // Runs the main queue until an event with one of the codes has arrived; returns the codes seen.
    std::vector<Code> until(std::initializer_list<Code> ends) {
        // Only events from here on count, so an ending left over from an earlier step cannot
        // satisfy this wait.
        std::size_t from = events.size();
        auto ended = [&] {
            for (std::size_t i = from; i < events.size(); ++i)
                if (std::find(ends.begin(), ends.end(), events[i].code) != ends.end()) return true;
            return false;
        };
        EXPECT_TRUE(main.runUntil(ended)) << "no final event";
        std::vector<Code> codes;
        // Progress events are left out because their number is not fixed, which lets callers
        // compare the result with an exact list.
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i].code != Code::Progress) codes.push_back(events[i].code);
        return codes;
    }

    // The shipped files, the updater's storage, and a place to build archives where neither of the
    // other two can see them.
    testio::ScratchDir content, writable, outside;
    testio::HttpServer server;
    testio::MainQueue main;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // Guards manifestStatus, manifestBody and served, which the server's threads read. The events
    // list needs no lock, as it is filled while the test's own thread runs the queue.
    std::mutex mutex;
    int manifestStatus = 500;
    std::string manifestBody;
    std::map<std::string, RemoteAsset> served;
    std::vector<UpdateEvent> events;
};

TEST_F(AssetUpdaterTest, CheckOutcomesArriveLaterOnTheMainThread) {
    struct Case {
        const char* what;
        bool localManifest;
        int status;
        std::string body;
        Code expected;
    };
    publish("1.0", {{"config/a.xml", {"old a"}}});
    // Keeps the 1.0 manifest, since the next publish() overwrites manifestBody with 1.1.
    std::string same = manifestBody;
    publish("1.1", {{"config/a.xml", {"new a"}}});
    const Case cases[] = {
        {"same version", true, 200, same, Code::AlreadyUpToDate},
        {"newer version", true, 200, manifestBody, Code::NewVersionFound},
        {"server error", true, 500, same, Code::ManifestDownloadFailed},
        {"not a manifest", true, 200, "{\"version\":", Code::ManifestParseError},
        {"no local manifest", false, 200, same, Code::NoLocalManifest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up afresh for each case, so that no case depends on what the one before it left
        // behind.
        if (c.localManifest)
            writeLocalManifest();
        else
            std::filesystem::remove(content / "update/project.manifest");
        {
            std::lock_guard lock(mutex);
            manifestStatus = c.status;
            manifestBody = c.body;
        }
        events.clear();
        auto updater = makeUpdater();
        updater->checkUpdate();
        EXPECT_TRUE(events.empty()) << "never inside the call";
        EXPECT_EQ(until({c.expected}), std::vector<Code>{c.expected});
    }
}

TEST_F(AssetUpdaterTest, UpdateSwitchesToTheNewVersionWhenEverythingArrived) {
    publish("2.0",
            {{"config/a.xml", {"new a"}},
             {"Harem/lixian (1).png", {"picture"}},
             {"pack/ui.zip",
              {zipOf({{"ccsRes/x.csb", "<layout/>"}, {"ccsRes/deep/y.csb", "<y/>"}}, outside), "", true}}},
            true);
    auto updater = makeUpdater();
    updater->checkUpdate();
    EXPECT_EQ(until({Code::NewVersionFound}), std::vector<Code>{Code::NewVersionFound});
    EXPECT_EQ(files->getStringFromFile("config/a.xml"), "old a") << "a check changes nothing";

    updater->update();
    auto codes = until({Code::UpdateFinished, Code::UpdateFailed});
    // Three assets are reported: the archive counts once although it holds two entries, and the
    // unchanged keep.xml does not count.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), Code::AssetUpdated), 3);
    EXPECT_EQ(codes.back(), Code::UpdateFinished);
    auto lastProgress =
        std::find_if(events.rbegin(), events.rend(), [](auto& e) { return e.code == Code::Progress; });
    ASSERT_NE(lastProgress, events.rend());
    EXPECT_FLOAT_EQ(lastProgress->percent, 100.0f);

    EXPECT_EQ(files->getStringFromFile("config/a.xml"), "new a");
    EXPECT_EQ(files->getStringFromFile("config/keep.xml"), "keep");
    EXPECT_EQ(files->getStringFromFile("Harem/lixian (1).png"), "picture");
    EXPECT_EQ(files->getStringFromFile("ccsRes/deep/y.csb"), "<y/>");
    EXPECT_FALSE(files->isFileExist("pack/ui.zip")) << "archives are unpacked, not kept";
    EXPECT_TRUE(updater->localManifestNeedsReboot());
    EXPECT_EQ(updater->localVersion(), "2.0");

    // After a restart the new version is the local one.
    updater.reset();
    files->reset(content.path());
    files->setWritablePath(writable.path());
    auto again = makeUpdater();
    // No check has run yet in this updater, so the new text comes from what the update left on
    // disk.
    EXPECT_EQ(files->getStringFromFile("config/a.xml"), "new a");
    // The server still offers 2.0, so "up to date" shows that the stored version is 2.0 as well.
    again->checkUpdate();
    EXPECT_EQ(until({Code::AlreadyUpToDate, Code::NewVersionFound}),
              std::vector<Code>{Code::AlreadyUpToDate});
}

TEST_F(AssetUpdaterTest, AFailedFileLeavesTheOldVersionWhole) {
    const std::string good = "new a";
    struct Case {
        const char* what;
        std::string name;
        RemoteAsset bad;
        Code reported;
        bool retryHeals; // serving it right and retrying finishes the update
    };
    const Case cases[] = {
        {"cut download",
         "big.bin",
         {std::string(200000, 'x'), "", false, true},
         Code::AssetUpdateFailed,
         true},
        {"wrong hash", "config/b.xml", {"tampered", hashOf("genuine")}, Code::AssetUpdateFailed, true},
        {"path leaves the storage", "../../escape.txt", {"evil"}, Code::AssetUpdateFailed, false},
        {"archive entry leaves the storage",
         "pack/evil.zip",
         {zipOf({{"ok.txt", "ok"}, {"../../escape.txt", "evil"}}, outside), "", true},
         Code::DecompressFailed,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a case that healed would leave version 2.0 in storage, and the next one
        // would not start from 1.0.
        std::filesystem::remove_all(writable.path());
        files->reset(content.path());
        files->setWritablePath(writable.path());
        RemoteAsset bad = c.bad;
        // The label decides this flag for every case, overriding the table, so renaming the case
        // also stops the cut.
        bad.cut = std::string(c.what) == "cut download";
        publish("2.0", {{"config/a.xml", {good}}, {c.name, bad}});
        events.clear();
        auto updater = makeUpdater();
        // Called without checkUpdate() first: update() gets the remote manifest on its own.
        updater->update();
        auto codes = until({Code::UpdateFinished, Code::UpdateFailed});
        EXPECT_NE(std::find(codes.begin(), codes.end(), c.reported), codes.end());
        EXPECT_EQ(codes.back(), Code::UpdateFailed);
        auto failed =
            std::find_if(events.begin(), events.end(), [&](auto& e) { return e.code == c.reported; });
        ASSERT_NE(failed, events.end());
        EXPECT_EQ(failed->assetId, c.name);

        EXPECT_EQ(files->getStringFromFile("config/a.xml"), "old a") << "the good file waits for the rest";
        EXPECT_EQ(updater->localVersion(), "1.0");
        // If "../../escape.txt" were followed, it would land here from a folder one level inside
        // the storage, and at the next path from the storage itself.
        EXPECT_FALSE(std::filesystem::exists(writable.path() + "/../escape.txt"));
        EXPECT_FALSE(std::filesystem::exists(writable.path() + "/../../escape.txt"));
        // The harmless entry of the bad archive must not show up either: an archive counts as a
        // whole.
        EXPECT_FALSE(files->isFileExist("ok.txt"));

        if (!c.retryHeals) continue;
        // The body now fits the hash promised before, in both cases: the full "big.bin", or
        // "genuine" for the file that was tampered with. The cut flag is back to its default of
        // false.
        RemoteAsset healed{c.name == "big.bin" ? c.bad.body : "genuine"};
        publish("2.0", {{"config/a.xml", {good}}, {c.name, healed}});
        // The same updater goes on from its failed update, without a new check.
        updater->downloadFailedAssets();
        EXPECT_EQ(until({Code::UpdateFinished, Code::UpdateFailed}).back(), Code::UpdateFinished);
        EXPECT_EQ(files->getStringFromFile("config/a.xml"), "new a");
        EXPECT_EQ(files->getStringFromFile(c.name), healed.body);
    }
}

TEST_F(AssetUpdaterTest, RemovedListenerAndDestroyedUpdaterDeliverNothing) {
    publish("2.0", {{"config/a.xml", {"new a"}}});
    auto updater = makeUpdater();
    updater->checkUpdate();
    // The result is now in the queue but not yet delivered. Removing the listener in this gap must
    // still keep the event from it.
    ASSERT_TRUE(main.waitPosted());
    updater->removeListener(this);
    main.drain();
    EXPECT_TRUE(events.empty());

    updater->addListener(this, [this](const UpdateEvent& e) { events.push_back(e); });
    updater->checkUpdate();
    ASSERT_TRUE(main.waitPosted());
    // The same gap again, but now the updater itself is gone when its posted work runs, so that
    // work must not depend on it being alive.
    updater.reset();
    main.drain();
    EXPECT_TRUE(events.empty());
}

} // namespace

// An archive that would unpack to more than the cap is refused from the sizes it declares, before its
// first entry is written; within the cap, every entry lands.
TEST(ZipUnpacker, AnArchiveOverItsCapWritesNothing) {
    testio::ScratchDir dir;
    // Called for the file it leaves in the directory. The entries unpack to 600 + 600 = 1200
    // bytes.
    zipOf({{"a.txt", std::string(600, 'a')}, {"deep/b.txt", std::string(600, 'b')}}, dir);
    const std::string target = dir / "staging";
    std::filesystem::create_directories(target);
    std::string error;
    // Each entry alone is under 1000 and only their sum is over. The empty target below thus shows
    // that the total was checked before "a.txt" was written.
    EXPECT_FALSE(eng::unpackZip(dir / "build.zip", target, error, 1000));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(target));

    error.clear();
    // A total equal to the cap is still accepted.
    ASSERT_TRUE(eng::unpackZip(dir / "build.zip", target, error, 1200)) << error;
    EXPECT_EQ(dir.read("staging/deep/b.txt"), std::string(600, 'b'));
}
