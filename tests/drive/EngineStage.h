#pragma once
// The stage over the real game: the desktop runtime, headless on virtual time (or in a real window on real
// time, with real input), with the sandbox in the same process. Windows are the open WndBase layers; widgets
// are the named, texted or touchable nodes inside them; faults are error lines and missing-asset lines of the
// log.
#include "PeerGame.h"
#include "Stage.h"
#include "XInput.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace desktop {
class Runtime;
struct RuntimeOptions;
} // namespace desktop
namespace sandbox {
class Sandbox;
}

namespace drive {

class SecondClient;

class EngineStage : public Stage {
public:
    // Null with `error` when the game does not start. Without a server in the options the stage starts a
    // sandbox of its own on loopback (its accounts in `dataDir`/sandbox) and gives the game its address,
    // so that the sandbox controls reach it.
    static std::unique_ptr<EngineStage> start(desktop::RuntimeOptions options, std::string& error);
    ~EngineStage() override;

    void frame() override;
    std::vector<WindowInfo> windows() override;
    std::string touchOwner(float x, float y) override;
    void touch(TouchPhase phase, float x, float y) override;
    std::vector<TextInfo> readableTexts() override;
    bool heardOutside(const std::string& className, std::vector<std::string>& outside,
                      std::string& error) override;
    bool key(const std::string& name) override;
    void type(const std::string& text) override;
    bool screenshot(const std::string& pngPath, std::string& error) override;
    std::vector<std::string> takeFaults() override;
    bool waitingForServer() override;
    bool control(const std::vector<std::string>& words, std::string& error) override;
    bool show(const std::string& layout, std::string& error) override;
    bool restart(std::string& error) override;
    bool ended() override;
    // The game underneath, for measuring it.
    desktop::Runtime& runtime() { return *_runtime; }
    bool microphone(const std::string& mode, std::string& error) override;
    bool hear(const std::vector<std::int16_t>& samples) override;
    void tilt(double x, double y) override;
    bool recording(const std::string& path, std::vector<std::int16_t>& samples, std::string& error) override;

private:
    bool secondFights(const std::vector<std::string>& words, std::string& error);
    // The second real game: `peer NAME FILE`, `peer-done`, `arena-waiting NAME` and `wind`.
    bool peerControls(const std::vector<std::string>& words, std::string& error);
    // The wind the battle's HUD shows, as WindControl::shownWind; false when none.
    bool shownWind(float& direction, float& strength);
    EngineStage() = default;
    void onLog(int level, const std::string& tag, const std::string& message);
    // Puts tests/journeys/accounts/NAME.json in place when there is one.
    bool prepareAccount(const std::string& name, std::string& error);

    std::unique_ptr<sandbox::Sandbox> _sandbox;
    std::unique_ptr<SecondClient> _second;
    std::unique_ptr<SecondClient> _watcher; // a third player, who watches a ranked room // another player on
                                            // the same sandbox, once a journey asks
    std::unique_ptr<PeerGame> _peer;        // a second real game, once a journey starts one
    Lockstep _lockstep;                     // with the peer, or with the game that started this one
    int _leader = 0;                        // the process that started this game, when it keeps step with it
    std::unique_ptr<desktop::Runtime> _runtime;
    std::unique_ptr<desktop::RuntimeOptions> _options; // as the game was launched, for a restart
    long long _clockOffset = 0;                        // seconds the sandbox's clock runs ahead of the game's
    std::filesystem::path _sandboxDir;                 // the in-process sandbox's data folder
    std::mutex _mutex;                                 // the log may be written from worker threads
    std::vector<std::string> _faults;
    std::set<std::string> _missingPictures; // each reported once
    // In a real window (options not headless) time is real and input goes through the X server.
    std::unique_ptr<XInput> _x;
};

} // namespace drive
