/*
 * Turns the asset updater's events into three panels (question, progress, restart) and passes
 * control back to the login scene at the end. start() points the updater at the server, adds the
 * listener and begins the check; from then on onUpdateEvent picks the panel, and the player's taps
 * arrive through onTouchEnded. The updater and the failure count outlive a single window, while
 * the panels and _ended belong to one. Paths that let the login go on meet in onLoadEnd, which
 * acts once; declining or restarting goes to KVGame::logout instead.
 */
#include "core/login/ui/Upgrade.h"

#include <cstdio>

#include "core/KVGame.h"
#include "core/Singleton.h"
#include "core/login/UpdateSettings.h"
#include "core/login/ui/UserLogin.h"
#include "cscommon/Log.h"
#include "data/tables/csTipsCfg.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/update/AssetUpdater.h"

namespace {

// The game's one updater, ended with the game's other singletons (its worker thread with it), and made
// anew for the next game, in that game's writable folder.
class GameUpdater {
public:
    // storage() runs before the updater member exists, which works because it is static and
    // touches no member.
    GameUpdater() : updater("update/project.manifest", storage()) {}
    eng::AssetUpdater updater;

private:
    static std::string storage() {
        // The subfolder is joined without a separator, so the writable path has to end in a slash.
        const std::string folder = eng::FileUtils::getInstance()->getWritablePath() + "update/";
        cscommon::logf("wirtePath ==================================== {}", folder);
        return folder;
    }
};

// A function-local static, so the count carries over from one window to the next; onUpdateEvent
// sets it back to zero when the limit is reached.
int& failureCount() {
    static int count = 0;
    return count;
}

constexpr const char* kRunnerFile = "page/animation/tx_chuiQiDeXiaoRen.csb";
constexpr const char* kRunnerClip = "animation_chuiQiNanHai";
constexpr float kRunnerBaseOffset = 115; // the figure's x at 0 %, left of its place marker
constexpr float kRunnerDrop = 106;       // the figure runs this far below its place marker
constexpr int kRunnerZ = 10;

std::string tip(int n) {
    return csTipsCfg::getInstance()->getTips(n);
}

} // namespace

Upgrade::Upgrade() : WndBase("ccsRes/ui_gengXin_jieMian.csb", Placement::ByCreator) {}

Upgrade::~Upgrade() {
    // The window may outlive the game (its scene ends after the game root): an updater already gone
    // hears nothing, and none is made for it.
    if (GameUpdater* game = Singleton<GameUpdater>::peekInstance()) game->updater.removeListener(this);
}

// Creates the updater on first use. The destructor must not call this, as that could create a new
// updater during shutdown; it peeks instead.
eng::AssetUpdater& Upgrade::getAssetManager() {
    return Singleton<GameUpdater>::getInstance()->updater;
}

// Binds the layout and leaves the three panels hidden, so nothing of them shows until an updater
// event picks one. An already current client therefore passes through without seeing a panel.
bool Upgrade::init() {
    _ask = find<eng::Node>("Panel_1");
    _progress = find<eng::Node>("Panel_2");
    _restart = find<eng::Node>("Panel_3");
    _message = findIn<eng::Text>(_ask, "Label_1");
    _update = find<eng::Button>("Button_1");
    _decline = find<eng::Button>("Button_2");
    _continue = find<eng::Button>("Button_3");
    _restartButton = find<eng::Button>("Button_3_1_3");
    _bar = find<eng::LoadingBar>("ProgressBar_1");
    _percent = findIn<eng::Text>(find<eng::Node>("ProgressBar"), "Label_1");
    if (eng::Node* marker = find<eng::Node>("Image_1_1")) {
        // The double cast cuts the position to whole units: a marker at x 300.7 gives 185.7 and is
        // kept as 185.
        _runnerBaseX = static_cast<float>(static_cast<int>(marker->getPositionX() - kRunnerBaseOffset));
        marker->setVisible(false);
        _runner = eng::EffectLoader::load(kRunnerFile);
        if (_runner) {
            // Only the y set here lasts; onProgress replaces the x before it makes the figure
            // visible.
            _runner->setPosition({marker->getPositionX(), marker->getPositionY() - kRunnerDrop});
            if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(_runner.get()))
                timeline->play(kRunnerClip, true);
            // As a child of the progress panel the figure disappears together with it, so the code
            // that switches panels need not handle it.
            _progress->addChild(_runner, kRunnerZ);
            _runner->setVisible(false);
        }
    }
    for (eng::Button* button : {_update, _decline, _continue, _restartButton}) {
        listen(button);
    }
    _ask->setVisible(false);
    _progress->setVisible(false);
    _restart->setVisible(false);
    _continue->setVisible(false);
    // The question is put in place now because NewVersionFound only shows the panel. setErrorMsg
    // later overwrites the same label.
    _message->setString(tip(kTipAsk));
    _bar->setPercent(0);
    _percent->setString("0");
    return true;
}

// The window's address is the key under which the destructor removes the listener. The callback
// holds only a weak pointer, so it neither keeps the window alive nor calls into one that is gone.
void Upgrade::setUpdateListener() {
    eng::WeakPtr<Upgrade> self(this);
    getAssetManager().addListener(this, [self](const eng::UpdateEvent& event) {
        if (auto window = self.lock()) {
            window->onUpdateEvent(event);
        }
    });
}

void Upgrade::start() {
    auto& updater = getAssetManager();
    // The servers may have moved since the updater was made (a new local sandbox has new ports).
    updater.setRemoteManifestUrl(core::updateBaseUrl() + "project.manifest");
    // The listener goes in before the check starts, so that even an event reported at once reaches
    // the window.
    setUpdateListener();
    updater.checkUpdate();
}

// Shows an error on the question panel by swapping its update and decline buttons for the continue
// button. That button leads to onLoadEnd, so after an error the player can still log in with the
// files he has.
void Upgrade::setErrorMsg(const std::string& text) {
    _restart->setVisible(false);
    _progress->setVisible(false);
    _ask->setVisible(true);
    _update->setVisible(false);
    _decline->setVisible(false);
    _continue->setVisible(true);
    _message->setString(text);
}

void Upgrade::onProgress(float percent) {
    // A negative value is no position on the bar, so the display stays as it was.
    if (percent < 0) {
        return;
    }
    if (_runner) {
        _runner->setVisible(true);
        // The figure moves in step with the filled part of the bar: with a base of 185 and a bar
        // 400 wide, 25 percent puts it at 185 + 25 * 400 / 100 = 285.
        _runner->setPositionX(_runnerBaseX + percent * _bar->getContentSize().width / 100);
    }
    _bar->setPercent(percent);
    // One decimal is shown, so 100 percent becomes "100.0", well within the 16 bytes; snprintf
    // would cut a longer text instead of overrunning.
    char text[16];
    std::snprintf(text, sizeof(text), "%0.1f", percent);
    _percent->setString(text);
}

void Upgrade::onUpdateEvent(const eng::UpdateEvent& event) {
    using Code = eng::UpdateEventCode;
    switch (event.code) {
    case Code::NoLocalManifest:
        cscommon::logf("No local manifest file found, skip assets update.");
        setErrorMsg(tip(kTipNoCheck));
        break;
    case Code::ManifestDownloadFailed:
        cscommon::logf("ERROR_DOWNLOAD_MANIFE ST {}", event.message);
        setErrorMsg(tip(kTipNoCheck));
        break;
    case Code::ManifestParseError:
        cscommon::logf("Fail to download manifest file, update skipped.");
        setErrorMsg(tip(kTipNoCheck));
        break;
    case Code::NewVersionFound:
        cscommon::logf("NEW_VERSION_FOUND {}", event.message);
        _ask->setVisible(true);
        _progress->setVisible(false);
        break;
    case Code::AlreadyUpToDate:
        cscommon::logf("ALREADY_UP_TO_DATE");
        onLoadEnd();
        break;
    case Code::Progress:
        // Only the download's files report progress; the manifest's check reports none.
        cscommon::logf("{:.2f} Percent", event.percent);
        onProgress(event.percent);
        break;
    case Code::AssetUpdateFailed:
        cscommon::logf("Asset {} : {}", event.assetId, event.message);
        setErrorMsg(tip(kTipAssetFailed));
        break;
    case Code::UpdateFinished:
        cscommon::logf("Update finished. {}", event.message);
        // A restart is offered only when the updater says the new files need one; otherwise the
        // login goes on in the running game.
        if (getAssetManager().localManifestNeedsReboot()) {
            _restart->setVisible(true);
            _progress->setVisible(false);
            _restartButton->setVisible(true);
        } else {
            onLoadEnd();
        }
        break;
    case Code::UpdateFailed:
        cscommon::logf("Update failed. {}", event.message);
        // The count is raised before it is compared: with a limit of 5, failures one to four fetch
        // the failed files again, and the fifth resets the count and lets the login continue
        // without the complete update.
        if (++failureCount() < kMaxFailures) {
            getAssetManager().downloadFailedAssets();
        } else {
            cscommon::logf("Reach maximum fail count, exit update process");
            failureCount() = 0;
            onLoadEnd();
        }
        break;
    case Code::DecompressFailed:
        cscommon::logf("ERROR_DECOMPRESS {}", event.message);
        setErrorMsg(tip(kTipUnpackFailed));
        break;
    default:
        cscommon::logf("dd  {}", static_cast<int>(event.code));
        break;
    }
}

void Upgrade::onBtnEnsureUpgrade() {
    _ask->setVisible(false);
    _progress->setVisible(true);
    _restart->setVisible(false);
    // Puts the bar, the text and the figure at the start before the download begins, so the panel
    // does not stand empty until the first progress event.
    onProgress(0);
    getAssetManager().update();
}

void Upgrade::onBtnEnsureRestart() {
    if (KVGame* game = KVGame::getInstance()) {
        game->logout();
    }
}

void Upgrade::onLoadEnd() {
    // A tap on continue and an updater event can both lead here. Without this guard the login
    // scene would be told twice and would start the account login twice.
    if (_ended) {
        return;
    }
    _ended = true;
    _ask->setVisible(false);
    _progress->setVisible(false);
    _restart->setVisible(false);
    close(false);
    // The hand-over works only when this window is a direct child of the login scene, as
    // init2Upgrade arranges; under another parent the window just closes.
    if (auto* login = dynamic_cast<UserLogin*>(getParent())) {
        login->continueAfterUpdate();
    }
}

void Upgrade::onTouchEnded(eng::Widget* widget) {
    if (widget == _decline) {
        // Declining does not skip the update: the window closes and the game is logged out.
        close(true);
        if (KVGame* game = KVGame::getInstance()) {
            game->logout();
        }
    } else if (widget == _update) {
        onBtnEnsureUpgrade();
    } else if (widget == _restartButton) {
        onBtnEnsureRestart();
    } else if (widget == _continue) {
        onLoadEnd();
    }
}
