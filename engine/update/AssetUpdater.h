#pragma once
// The asset updater: compares the local manifest with the server's, downloads the changed files (or zip
// archives of them), checks each against its hash and switches to the new version only when every file has
// arrived. Downloads are staged outside the live folder, so a cut download, a wrong hash or a refused path
// leaves the old version whole. Names that would leave the storage folder ("../", absolute) are refused.
//
// Work runs on the updater's own thread; every event reaches the listeners later, on the main thread,
// through the poster, never inside the call that caused it (a window may start a check while being built).
//
// Storage: <storage>/assets/ holds the updated files under their own names and is put in front of the
// content folder on the search paths; <storage>/staging/ holds a download in progress.
#include "engine/net/HttpClient.h"
#include "engine/update/Manifest.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace eng {

// Event codes, fixed values.
enum class UpdateEventCode {
    NoLocalManifest = 0,
    ManifestDownloadFailed = 1,
    ManifestParseError = 2,
    NewVersionFound = 3,
    AlreadyUpToDate = 4,
    Progress = 5,
    AssetUpdated = 6,
    AssetUpdateFailed = 7,
    UpdateFinished = 8,
    UpdateFailed = 9,
    DecompressFailed = 10,
};

struct UpdateEvent {
    UpdateEventCode code = UpdateEventCode::NoLocalManifest;
    std::string message;
    std::string assetId;
    float percent = 0; // 0..100, for Progress
};

class AssetUpdater {
public:
    enum class State {
        Idle,
        Checking,
        Updating
    };
    using Listener = std::function<void(const UpdateEvent&)>;

    // manifestName is looked up on the search paths; storagePath must be writable (it is created).
    AssetUpdater(std::string manifestName, std::string storagePath, MainThreadPoster poster = {});
    ~AssetUpdater(); // aborts a download in progress; undelivered events are dropped
    AssetUpdater(const AssetUpdater&) = delete;
    AssetUpdater& operator=(const AssetUpdater&) = delete;

    // Overrides the manifest's own "remoteManifestUrl" (the host's server option).
    void setRemoteManifestUrl(std::string url);

    // Each call queues one step; a step asked for while another runs follows it.
    void checkUpdate();
    void update();
    void downloadFailedAssets();

    // One listener per owner; removing it stops deliveries at once, also of events already posted.
    void addListener(const void* owner, Listener listener);
    void removeListener(const void* owner);

    // From the local manifest, which after an update is the new one.
    bool localManifestNeedsReboot() const;
    std::string localVersion() const;
    State state() const;
    std::string storagePath() const { return _storage; }
    std::string liveFolder() const { return _storage + "assets/"; }

private:
    struct Shared;
    enum class Step {
        Check,
        Update,
        Retry
    };

    void workerLoop();
    void runCheck(bool announce);
    void runUpdate(bool retryOnly);
    bool loadLocalManifest();
    bool downloadAsset(const std::string& name, const ManifestAsset& asset, std::string& error,
                       bool& unpackFailed);
    bool switchToNewVersion(std::string& error);
    void emit(UpdateEventCode code, std::string message = {}, std::string assetId = {}, float percent = 0);

    std::string _manifestName;
    std::string _storage; // ends in "/"
    std::shared_ptr<Shared> _shared;
    std::thread _worker;

    // Worker-thread state.
    std::optional<Manifest> _local;
    std::optional<Manifest> _remote;
    std::string _remoteText; // the remote manifest as fetched, written out when its version goes live
    std::set<std::string> _failed;
    std::set<std::string> _staged;
};

} // namespace eng
