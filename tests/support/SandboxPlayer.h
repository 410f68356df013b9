/*
 * Runs a sandbox server in a temporary folder and takes a client through web registration, the
 * login check, role creation and a role query. Each step feeds the next: the sign from the web
 * reply goes into the first frame, and the guid answered to that frame goes into the role
 * creation. After that, a test sends a request and reads the reply of the same type over the same
 * connection.
 */
#pragma once
// A sandbox on free ports over the real baked assets, and players that register, create a role and
// log in over the real protocols, ready to talk to the features.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <httplib.h>
#include <memory>
#include <string>

#include "cscommon/MessageType.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/FrameClient.h"
#include "sandbox/Sandbox.h"

#undef ADD

class SandboxWorld {
public:
    SandboxWorld() {
        const char* assets = std::getenv("KV_ASSET_DIR");
        // The process id and test name keep parallel runs apart. The name comes from the running
        // test, so a world can only be made while one runs.
        m_root = std::filesystem::temp_directory_path() /
                 ("kv-world-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_root);
        options.dataDir = m_root / "data";
        options.assetDir = assets ? assets : "assets";
        started = server.start(options);
    }
    ~SandboxWorld() {
        // The server stops before its data folder is removed from under it.
        server.stop();
        std::filesystem::remove_all(m_root);
    }

    sandbox::SandboxOptions options;
    sandbox::Sandbox server;
    bool started = false;

private:
    std::filesystem::path m_root;
};

// One logged-in player. `ok` tells whether every step of the login answered as expected.
class SandboxPlayer {
public:
    SandboxPlayer(SandboxWorld& world, const std::string& user, const std::string& roleName)
        : client(world.server.gamePort()) {
        httplib::Client web("127.0.0.1", world.server.webPort());
        auto made = web.Post("/login.php", "user=" + user + "&password=secret1&reType=register&channel=yisdk",
                             "application/x-www-form-urlencoded; charset=utf-8");
        if (!made || !client.connected()) {
            // Leaves ok false and roleId 0, so a test should check ok before using the player.
            return;
        }
        const std::string sign = field(made->body, "userLoginSign");
        LoginMsg check;
        check.set_type(LoginMsg_Type_CHECK_EXIST);
        check.set_uuid(sign);
        client.send(1, check);
        const auto exists = read<LoginMsg>(1);
        LoginMsg create;
        create.set_type(LoginMsg_Type_REAL_NAME_LOGIN);
        create.set_name(roleName);
        create.set_guid(exists.guid());
        create.set_sex(LoginMsg_SexType_MAN);
        client.send(1, create);
        ok = read<LoginMsg>(1).type() == LoginMsg_Type_OK;
        RoleMsg role;
        role.set_type(RoleMsg_Type_BASE_INFO);
        client.send(2, role);
        roleId = read<RoleMsg>(2).id();
    }

    // A missing or unparsable frame fails the test without ending it, and the caller still gets a
    // message, default-made when no frame came.
    template <class Msg> Msg read(int type) {
        Msg msg;
        const auto frame = client.readType(type);
        EXPECT_TRUE(frame.has_value()) << "no frame of type " << type;
        if (frame) {
            EXPECT_TRUE(msg.ParseFromString(frame->payload));
        }
        return msg;
    }
    template <class Msg> Msg ask(int type, const Msg& request) {
        client.send(type, request);
        return read<Msg>(type);
    }
    template <class Msg> Msg ask(cscommon::MessageType type, const Msg& request) {
        return ask(cscommon::toInt(type), request);
    }

    FrameClient client;
    bool ok = false;
    int roleId = 0;

private:
    static std::string field(const std::string& json, const std::string& key) {
        const auto at = json.find("\"" + key + "\":\"");
        if (at == std::string::npos) {
            return {};
        }
        // Skips the key and the four characters around it, two quotes, a colon and the value's
        // opening quote: for a 13-letter key the value starts 17 past the match.
        const auto start = at + key.size() + 4;
        return json.substr(start, json.find('"', start) - start);
    }
};
