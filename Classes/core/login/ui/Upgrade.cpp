#include "core/login/ui/Upgrade.h"

#include <cstdio>

#include "core/KVGame.h"
#include "core/Singleton.h"
#include "core/login/UpdateSettings.h"
#include "core/login/ui/UserLogin.h"
#include "cscommon/Log.h"
#include "data/tables/csTipsCfg.h"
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
    GameUpdater() : updater("update/project.manifest", storage()) {}
    eng::AssetUpdater updater;

private:
    static std::string storage() {
        const std::string folder = eng::FileUtils::getInstance()->getWritablePath() + "update/";
        cscommon::logf("update storage {}", folder);
        return folder;
    }
};

int& failureCount() {
    static int count = 0;
    return count;
}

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

eng::AssetUpdater& Upgrade::getAssetManager() {
    return Singleton<GameUpdater>::getInstance()->updater;
}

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
    for (eng::Button* button : {_update, _decline, _continue, _restartButton}) {
        listen(button);
    }
    _ask->setVisible(false);
    _progress->setVisible(false);
    _restart->setVisible(false);
    _continue->setVisible(false);
    _message->setString(tip(kTipAsk));
    _bar->setPercent(0);
    _percent->setString("0");
    return true;
}

void Upgrade::start() {
    auto& updater = getAssetManager();
    // The servers may have moved since the updater was made (a new local sandbox has new ports).
    updater.setRemoteManifestUrl(core::updateBaseUrl() + "project.manifest");
    eng::WeakPtr<Upgrade> self(this);
    updater.addListener(this, [self](const eng::UpdateEvent& event) {
        if (auto window = self.lock()) {
            window->onUpdateEvent(event);
        }
    });
    updater.checkUpdate();
}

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
    if (percent < 0) {
        return;
    }
    _bar->setPercent(percent);
    char text[16];
    std::snprintf(text, sizeof(text), "%0.1f", percent);
    _percent->setString(text);
}

void Upgrade::onUpdateEvent(const eng::UpdateEvent& event) {
    using Code = eng::UpdateEventCode;
    switch (event.code) {
    case Code::NoLocalManifest:
    case Code::ManifestDownloadFailed:
    case Code::ManifestParseError:
        cscommon::logf("update: the manifest could not be checked ({})", event.message);
        setErrorMsg(tip(kTipNoCheck));
        break;
    case Code::NewVersionFound:
        _ask->setVisible(true);
        _progress->setVisible(false);
        break;
    case Code::AlreadyUpToDate:
        onLoadEnd();
        break;
    case Code::Progress:
        onProgress(event.percent);
        break;
    case Code::AssetUpdateFailed:
        cscommon::logf("update: asset {} failed ({})", event.assetId, event.message);
        setErrorMsg(tip(kTipAssetFailed));
        break;
    case Code::UpdateFinished:
        if (getAssetManager().localManifestNeedsReboot()) {
            _restart->setVisible(true);
            _progress->setVisible(false);
            _restartButton->setVisible(true);
        } else {
            onLoadEnd();
        }
        break;
    case Code::UpdateFailed:
        if (++failureCount() < kMaxFailures) {
            getAssetManager().downloadFailedAssets();
        } else {
            cscommon::logf("update: too many failures, going on without the update");
            failureCount() = 0;
            onLoadEnd();
        }
        break;
    case Code::DecompressFailed:
        setErrorMsg(tip(kTipUnpackFailed));
        break;
    default:
        break;
    }
}

void Upgrade::onBtnEnsureUpgrade() {
    _ask->setVisible(false);
    _progress->setVisible(true);
    _restart->setVisible(false);
    onProgress(0);
    getAssetManager().update();
}

void Upgrade::onLoadEnd() {
    if (_ended) {
        return;
    }
    _ended = true;
    _ask->setVisible(false);
    _progress->setVisible(false);
    _restart->setVisible(false);
    close(false);
    if (auto* login = dynamic_cast<UserLogin*>(getParent())) {
        login->continueAfterUpdate();
    }
}

void Upgrade::onTouchEnded(eng::Widget* widget) {
    if (widget == _decline) {
        close(true);
        if (KVGame* game = KVGame::getInstance()) {
            game->logout();
        }
    } else if (widget == _update) {
        onBtnEnsureUpgrade();
    } else if (widget == _restartButton) {
        if (KVGame* game = KVGame::getInstance()) {
            game->logout();
        }
    } else if (widget == _continue) {
        onLoadEnd();
    }
}
