// What a journey does to the world around the game: the sandbox's controls (dropped connections, its
// clock, prepared accounts, pushed notices, staged updates, a second player) and the phone's senses (the
// microphone, its recordings, the tilt).
#include "EngineStage.h"
#include "SourceTree.h"

#include "SecondClient.h"
#include "battle/hud/controls/WindControl.h"
#include "cscommon/MessageType.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "desktop/Runtime.h"
#include "desktop/recorder/MicrophoneRecorder.h"
#include "desktop/sdk/AccountSdkStandIn.h"
#include "engine/audio/Recorder.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "sandbox/Sandbox.h"
#include "sandbox/Session.h"
#include "sandbox/UpdateStage.h"
#include "sandbox/World.h"
#include "sandbox/features/arena/ArenaReferee.h"
#include "support/NodeSearch.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace drive {

bool EngineStage::prepareAccount(const std::string& name, std::string& error) {
    const std::filesystem::path prepared = drive::sourceTree() / "tests/journeys/accounts" / (name + ".json");
    if (!std::filesystem::exists(prepared)) return true;
    sandbox::World& world = _sandbox->world();
    std::lock_guard lock(world.mutex());
    std::error_code copyError;
    std::filesystem::copy_file(prepared, _sandboxDir / "accounts" / prepared.filename(),
                               std::filesystem::copy_options::overwrite_existing, copyError);
    if (copyError) {
        error = "the prepared account " + name + " could not be put in place";
        return false;
    }
    world.accounts().load();
    return true;
}

bool EngineStage::control(const std::vector<std::string>& words, std::string& error) {
    if (!words.empty() &&
        (words[0] == "peer" || words[0] == "peer-done" || words[0] == "arena-waiting" || words[0] == "wind"))
        return peerControls(words, error);
    if (!_sandbox) {
        error = "the game plays against an outside server: the sandbox controls are not here";
        return false;
    }
    sandbox::World& world = _sandbox->world();
    if (words.size() == 1 && words[0] == "drop") {
        // Every connection ends at once, as when the network goes away; the game has to notice by itself.
        std::lock_guard lock(world.mutex());
        world.forEachSession([](int, sandbox::Session& session) { session.close(); });
        return true;
    }
    if (words.size() == 2 && words[0] == "clock") {
        char* end = nullptr;
        long long seconds = std::strtoll(words[1].c_str(), &end, 10);
        if (*end || words[1].empty()) {
            error = "sandbox clock SECONDS: how far to move the server's clock (may be negative)";
            return false;
        }
        _clockOffset += seconds;
        long long offset = _clockOffset;
        std::lock_guard lock(world.mutex());
        world.setClock([offset] { return static_cast<std::int64_t>(eng::clock().epochSeconds()) + offset; });
        return true;
    }
    if (words.size() == 3 && words[0] == "clock" && words[1] == "at") {
        // The server's clock moves forward to the next time the local clock reads HH:MM (opening hours).
        int hour = -1, minute = -1;
        char tail = 0;
        if (std::sscanf(words[2].c_str(), "%d:%d%c", &hour, &minute, &tail) != 2 || hour < 0 || hour > 23 ||
            minute < 0 || minute > 59) {
            error = "sandbox clock at HH:MM: the time of day the server's clock moves forward to";
            return false;
        }
        const std::time_t now = static_cast<std::time_t>(eng::clock().epochSeconds()) + _clockOffset;
        std::tm local{};
        localtime_r(&now, &local);
        constexpr long long kDay = 24 * 60 * 60;
        long long ahead = ((hour - local.tm_hour) * 60LL + (minute - local.tm_min)) * 60 - local.tm_sec;
        if (ahead < 0) ahead += kDay;
        _clockOffset += ahead;
        long long offset = _clockOffset;
        std::lock_guard lock(world.mutex());
        world.setClock([offset] { return static_cast<std::int64_t>(eng::clock().epochSeconds()) + offset; });
        return true;
    }
    if (words.size() == 2 && words[0] == "account") {
        // Later in a journey: the player switches account on the platform while the game runs. A
        // prepared account is put in place first, as at the start.
        if (!prepareAccount(words[1], error)) return false;
        desktop::switchPlatformAccount(words[1]);
        return true;
    }
    if (words.size() == 2 && words[0] == "notice") {
        // A notice the server pushes to every player, as when someone somewhere wins a great hero.
        NoticeMsg notice;
        notice.set_type(NoticeMsg_Type_sendGetHeroNoticeMsg);
        auto* entry = notice.add_noticeinfo();
        entry->set_sendnoticetype(NoticeMsg_NoticeType_GetHero);
        entry->set_sendmsg(words[1]);
        std::lock_guard lock(world.mutex());
        world.forEachSession(
            [&](int, sandbox::Session& session) { session.send(cscommon::MessageType::Notice, notice); });
        return true;
    }
    if (words.size() == 2 && words[0] == "second") {
        // Another player on the same server, without a screen: what it hears can be expected.
        if (!prepareAccount(words[1], error)) return false;
        _second = std::make_unique<SecondClient>();
        return _second->login(*_sandbox, words[1], error);
    }
    if (words.size() == 2 && (words[0] == "heard" || words[0] == "say")) {
        if (!_second || !_second->loggedIn()) {
            error = "no second player: sandbox second NAME first";
            return false;
        }
        if (words[0] == "say") return _second->say(words[1], error);
        _second->poll();
        for (const auto& line : _second->heard())
            if (line.text == words[1]) return true;
        error = "the second player heard no chat line \"" + words[1] + "\"";
        if (!_second->heard().empty())
            error += " (the last was \"" + _second->heard().back().name + ": " +
                     _second->heard().back().text + "\")";
        return false;
    }
    if (words.size() == 2 && (words[0] == "befriend" || words[0] == "mailed" || words[0] == "invite")) {
        if (!_second || !_second->loggedIn()) {
            error = "no second player: sandbox second NAME first";
            return false;
        }
        if (words[0] == "befriend") return _second->befriend(std::atoi(words[1].c_str()), error);
        if (words[0] == "invite") return _second->inviteToDuel(std::atoi(words[1].c_str()), error);
        _second->poll();
        for (const auto& title : _second->mailTitles())
            if (title == words[1]) return true;
        error = "the second player got no mail \"" + words[1] + "\"";
        return false;
    }
    if (words.size() == 2 && words[0] == "watcher") {
        // A third player on the same server, who watches the ranked room listed first.
        if (!prepareAccount(words[1], error)) return false;
        _watcher = std::make_unique<SecondClient>();
        return _watcher->login(*_sandbox, words[1], error) && _watcher->watchRoom(error);
    }
    if ((words.size() == 2 || words.size() == 3) && words[0] == "watcher-saw") {
        if (!_watcher) {
            error = "no watcher: sandbox watcher NAME first";
            return false;
        }
        _watcher->poll();
        const int wanted = words.size() == 3 ? std::atoi(words[2].c_str()) : 1;
        const int got = _watcher->seen(words[1]);
        if (got >= wanted) return true;
        error = "the watcher was told " + std::to_string(got) + " " + words[1] + ", not " +
                std::to_string(wanted);
        return false;
    }
    if (!words.empty() && (words[0] == "arena" || words[0] == "room" || words[0] == "second-drop" ||
                           words[0] == "second-back" || words[0] == "saw" || words[0] == "second-result" ||
                           words[0] == "second-skill" || words[0] == "second-blows")) {
        return secondFights(words, error);
    }
    if ((words.size() == 2 || (words.size() == 3 && words[2] == "reboot")) && words[0] == "update") {
        // A newer version staged on the server: the files of tests/journeys/updates/VERSION/.
        sandbox::StagedUpdate update;
        update.version = words[1];
        update.reboot = words.size() == 3;
        const std::filesystem::path source = drive::sourceTree() / "tests/journeys/updates" / words[1];
        std::error_code walkError;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source, walkError)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            update.files[std::filesystem::relative(entry.path(), source).generic_string()] =
                std::move(contents);
        }
        if (walkError || update.files.empty()) {
            error = "no update files in tests/journeys/updates/" + words[1];
            return false;
        }
        return sandbox::stageUpdate(_sandboxDir, _sandbox->webBase(), update, &error);
    }
    error = "sandbox controls: drop, clock SECONDS, account NAME, update VERSION [reboot], second NAME, "
            "say \"TEXT\", heard \"TEXT\", notice \"TEXT\"";
    return false;
}

namespace {
// A phone whose microphone the player has not allowed: there, but never to be used.
class DeniedMicrophone : public eng::RecorderBackend {
public:
    void init() override {}
    bool isHasPermission() override { return false; }
    void startRecord() override {}
    void stopRecord() override {}
    std::optional<std::vector<std::int16_t>> getBuffer() override { return std::nullopt; }
};
} // namespace

bool EngineStage::microphone(const std::string& mode, std::string& error) {
    if (mode == "denied") {
        eng::Recorder::install(std::make_shared<DeniedMicrophone>());
        return true;
    }
    if (mode == "fed") {
        eng::Recorder::install(std::make_shared<desktop::MicrophoneRecorder>(true));
        return true;
    }
    if (mode == "none") {
        eng::Recorder::install(nullptr);
        return true;
    }
    error = "microphone fed|denied|none";
    return false;
}

bool EngineStage::hear(const std::vector<std::int16_t>& samples) {
    auto fed = std::dynamic_pointer_cast<desktop::MicrophoneRecorder>(eng::Recorder::installed());
    if (!fed) return false;
    fed->feed(samples);
    return true;
}

void EngineStage::tilt(double x, double y) {
    eng::Tilt reading;
    reading.x = x;
    reading.y = y;
    reading.timestamp = static_cast<double>(eng::clock().nowSeconds());
    eng::Director::get().getEventDispatcher().tilt(reading);
}

bool EngineStage::recording(const std::string& path, std::vector<std::int16_t>& samples, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no recording " + path;
        return false;
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::DecodedSound sound;
    if (!eng::decodeSound(data, true, sound)) {
        error = path + " is no readable sound";
        return false;
    }
    samples = std::move(sound.samples);
    return true;
}

// The second player's fights: `arena` asks for a match, `room join` joins the first ranked room,
// `room create` opens one of its own and `room leave` leaves the one it fights in,
// `second-drop` and `second-back` drop its connection and bring it back into its fight, `second-skill ID`
// has it use a skill at the start of its next arena turn, `second-blows land|miss` whether its blows
// land, `saw TYPE [N]`
// checks it was told at least N (default 1) battle messages of that type, `second-result WORD` that its
// fight ended so ("won", "lost", "tie").
bool EngineStage::secondFights(const std::vector<std::string>& words, std::string& error) {
    // What it will do next may be told while it is away.
    const bool anyTime =
        words[0] == "second-back" || words[0] == "second-skill" || words[0] == "second-blows";
    if (!_second || (!_second->loggedIn() && !anyTime)) {
        error = "no second player: sandbox second NAME first";
        return false;
    }
    if (words.size() == 1 && words[0] == "arena") return _second->askArena(error);
    if (words.size() == 2 && words[0] == "room" && words[1] == "join") return _second->joinRoom(error);
    if (words.size() == 2 && words[0] == "room" && words[1] == "create") return _second->createRoom(error);
    if (words.size() == 2 && words[0] == "room" && words[1] == "leave") return _second->leaveRoom(error);
    if (words.size() == 1 && words[0] == "second-drop") {
        _second->drop();
        return true;
    }
    if (words.size() == 1 && words[0] == "second-back") return _second->comeBack(error);
    if (words.size() == 2 && words[0] == "second-skill") {
        _second->useSkill(words[1]);
        return true;
    }
    if (words.size() == 2 && words[0] == "second-blows" && (words[1] == "land" || words[1] == "miss")) {
        _second->setBlows(words[1] == "land");
        return true;
    }
    if ((words.size() == 2 || words.size() == 3) && words[0] == "saw") {
        _second->poll();
        const int wanted = words.size() == 3 ? std::atoi(words[2].c_str()) : 1;
        const int got = _second->seen(words[1]);
        if (got >= wanted) return true;
        error = "the second player was told " + std::to_string(got) + " " + words[1] + ", not " +
                std::to_string(wanted);
        return false;
    }
    if (words.size() == 2 && words[0] == "second-result") {
        _second->poll();
        if (_second->lastResult() == words[1]) return true;
        error = "the second player's fight ended \"" + _second->lastResult() + "\", not " + words[1];
        return false;
    }
    error = "sandbox arena | room join|create|leave | second-drop | second-back | second-skill ID | "
            "second-blows land|miss | saw TYPE [N] | second-result WORD";
    return false;
}

namespace {
// Two directions in degrees, the same within a degree.
bool sameDirection(float a, float b) {
    const float gap = std::fabs(std::fmod(a - b + 540.0f, 360.0f) - 180.0f);
    return gap < 1.0f;
}
} // namespace

bool EngineStage::shownWind(float& direction, float& strength) {
    const WindControl* wind = findKind<WindControl>(_runtime->scene());
    return wind && wind->shownWind(direction, strength);
}

// `peer NAME FILE` starts a second real game that plays the journey FILE (under tests/journeys) as the
// player NAME on this sandbox, keeping step with this one; `peer-done` is true once it has played it
// through (and fails when it failed); `arena-waiting NAME` once that player waits for an arena match;
// `wind` once the wind on this screen is the battle's: the referee's, as this side sees it, here, and in
// the second game the wind the first one shows, turned half round as its field is.
bool EngineStage::peerControls(const std::vector<std::string>& words, std::string& error) {
    if (words.size() == 1 && words[0] == "wind") {
        float direction = 0, strength = 0;
        if (!shownWind(direction, strength)) {
            error = "the battle shows no wind";
            return false;
        }
        float wantDirection = 0, wantStrength = 0;
        if (_sandbox) {
            sandbox::World& world = _sandbox->world();
            std::lock_guard lock(world.mutex());
            const sandbox::Account* self = world.accounts().findByUser(_options->account);
            const sandbox::arena::Fight* fight =
                self ? sandbox::arena::Arena::of(world).fightOf(self->id) : nullptr;
            const int side = fight ? fight->indexOfAccount(self->id) : -1;
            if (side < 0) {
                error = "the player is in no arena fight";
                return false;
            }
            // The referee's wind as this side's client reads it: (0, power) turned by minus its angle
            // (the second side is told the angle a half turn on), then into the client's view.
            const float angle = fight->windAngle + (side == 0 ? 0.0f : 180.0f);
            const float radians = -angle * 0.017453292f;
            const eng::Vec2 told(-fight->windPower * std::sin(radians), fight->windPower * std::cos(radians));
            const eng::Vec2 seen(-told.x, -told.y);
            wantDirection = std::fmod(WindControl::armatureRotation(seen) + 90 + 360, 360.0f);
            wantStrength = seen.length();
        } else if (_lockstep.active() && !_lockstep.leading()) {
            if (!_lockstep.page()->windShown) {
                error = "the first game shows no wind";
                return false;
            }
            wantDirection = std::fmod(_lockstep.page()->windDirection + 180, 360.0f);
            wantStrength = _lockstep.page()->windStrength;
        } else {
            error = "sandbox wind: a game with the sandbox, or one started by it";
            return false;
        }
        if (sameDirection(direction, wantDirection) && std::fabs(strength - wantStrength) < 0.01f)
            return true;
        error = "the wind shows toward " + std::to_string(direction) + " degrees at " +
                std::to_string(strength) + ", not toward " + std::to_string(wantDirection) + " at " +
                std::to_string(wantStrength);
        return false;
    }
    if (!_sandbox) {
        error = "the game plays against an outside server: the sandbox controls are not here";
        return false;
    }
    sandbox::World& world = _sandbox->world();
    if (words.size() == 3 && words[0] == "peer") {
        if (_peer) {
            error = "a second game plays already";
            return false;
        }
        if (!prepareAccount(words[1], error)) return false;
        const std::filesystem::path journey = drive::sourceTree() / "tests/journeys" / words[2];
        if (!std::filesystem::exists(journey)) {
            error = "no journey " + journey.string() + " for the second game";
            return false;
        }
        const std::filesystem::path folder = std::filesystem::path(_options->dataDir);
        if (!_lockstep.lead((folder / "steps").string(), error)) return false;
        std::vector<std::string> args{"--server", _sandbox->webBase(), "--account", words[1]};
        if (const char* gallery = std::getenv("KV_DRIVE_GALLERY")) {
            args.push_back("--gallery");
            args.push_back(gallery);
        }
        args.push_back(journey.string());
        ::setenv(Lockstep::kEnvironment, (folder / "steps").string().c_str(), 1);
        _peer = std::make_unique<PeerGame>();
        const bool started =
            _peer->start("/proc/self/exe", args, (folder / ("peer-" + words[1] + ".log")).string(), error);
        ::unsetenv(Lockstep::kEnvironment);
        if (!started) _lockstep.stop();
        return started;
    }
    if (words.size() == 1 && words[0] == "peer-done") {
        if (!_peer) {
            error = "no second game: sandbox peer NAME FILE first";
            return false;
        }
        if (_peer->running()) {
            error = "the second game still plays its journey";
            return false;
        }
        if (_peer->exitCode() == 0) return true;
        error = "the second game's journey failed (exit " + std::to_string(_peer->exitCode()) + "):\n" +
                _peer->tail(40);
        return false;
    }
    if (words.size() == 2 && words[0] == "arena-waiting") {
        std::lock_guard lock(world.mutex());
        const sandbox::Account* player = world.accounts().findByUser(words[1]);
        if (player)
            for (const auto& waiting : sandbox::arena::Arena::of(world).waiting())
                if (waiting.accountId == player->id) return true;
        error = words[1] + " does not wait for an arena match";
        return false;
    }
    error = "sandbox peer NAME FILE | peer-done | arena-waiting NAME | wind";
    return false;
}

} // namespace drive
