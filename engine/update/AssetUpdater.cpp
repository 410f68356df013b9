/*
 * Brings a live folder of assets to the version that a remote manifest names. Public calls queue
 * steps which a single worker thread runs in order, and the results travel back as events through
 * the poster to the listeners. An update compares the local and remote manifests, downloads what
 * differs into a staging folder, checking hashes, and moves the staged files into the live folder
 * once no download is left failed. The queue, the URL override and the local version are shared
 * between threads under one mutex.
 */
#include "engine/update/AssetUpdater.h"

#include "engine/files/FileUtils.h"
#include "engine/update/ZipUnpacker.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr const char* LiveFolder = "assets/";
constexpr const char* StagingFolder = "staging/";
constexpr long AssetTimeoutSeconds = 300;

std::string asFolder(std::string dir) {
    // An empty path stays empty, since a lone slash would mean the root of the file system.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Percent-encodes everything but unreserved characters and the folder separator.
std::string urlPath(const std::string& name) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum needs a non-negative value and the shifts below index the digit
    // table. The byte 0xC3 gives 12 and 3, so it becomes "%C3".
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())
              : std::string();
}

bool writeWholeFile(const std::string& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The text goes to a side file that is then renamed into place, so a write that fails or is
    // cut short leaves the old file as it was. A folder that could not be created shows up as a
    // failed flush.
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) return false;
    }
    // The inner scope has closed the stream by now; some platforms refuse to rename an open file.
    fs::rename(temp, path, ec);
    return !ec;
}

} // namespace

// Held by shared pointer so that events already posted can still run after the updater is gone;
// they then see `stopping` and do nothing.
struct AssetUpdater::Shared {
    MainThreadPoster poster;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Step> steps;
    std::string remoteUrlOverride;
    std::string localVersion;
    bool localReboot = false;
    // Atomic because the transfers and the posted events use it without taking the mutex.
    std::atomic<bool> stopping{false};
    std::atomic<State> state{State::Idle};
    std::map<const void*, Listener> listeners; // main thread only
};

AssetUpdater::AssetUpdater(std::string manifestName, std::string storagePath, MainThreadPoster poster)
    : _manifestName(std::move(manifestName)), _storage(asFolder(std::move(storagePath))),
      _shared(std::make_shared<Shared>()) {
    _shared->poster = poster ? std::move(poster) : defaultMainThreadPoster();
    std::error_code ec;
    fs::create_directories(liveFolder(), ec);
    // The bundled manifest is read before the live folder joins the search paths; a live folder older
    // than the bundled content (the app was reinstalled with newer content) is dropped.
    auto* files = FileUtils::getInstance();
    std::string livePath = liveFolder() + _manifestName;
    auto live = Manifest::parse(readWholeFile(livePath));
    auto bundled = Manifest::parse(files->getStringFromFile(_manifestName));
    // Only a strictly newer bundle wins; with equal versions the live folder and its downloads
    // stay.
    if (live && bundled && compareVersions(bundled->version, live->version) > 0) {
        fs::remove_all(liveFolder(), ec);
        fs::create_directories(liveFolder(), ec);
        live.reset();
    }
    files->addResourceRoot(liveFolder(), true);
    if (live || bundled) {
        _shared->localVersion = live ? live->version : bundled->version;
        _shared->localReboot = live ? live->reboot : bundled->reboot;
    }
    // Started last, since the worker uses the members and shared state set up above.
    _worker = std::thread([this] { workerLoop(); });
}

AssetUpdater::~AssetUpdater() {
    {
        // Setting the flag under the mutex keeps the worker from missing the wake-up between
        // testing its condition and going to sleep. Queued steps are dropped, but join still waits
        // for the step in progress to return.
        std::lock_guard lock(_shared->mutex);
        _shared->stopping = true;
        _shared->steps.clear();
    }
    _shared->wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void AssetUpdater::setRemoteManifestUrl(std::string url) {
    std::lock_guard lock(_shared->mutex);
    _shared->remoteUrlOverride = std::move(url);
}

void AssetUpdater::checkUpdate() {
    std::lock_guard lock(_shared->mutex);
    _shared->steps.push_back(Step::Check);
    _shared->wake.notify_one();
}

void AssetUpdater::update() {
    std::lock_guard lock(_shared->mutex);
    _shared->steps.push_back(Step::Update);
    _shared->wake.notify_one();
}

void AssetUpdater::downloadFailedAssets() {
    std::lock_guard lock(_shared->mutex);
    _shared->steps.push_back(Step::Retry);
    _shared->wake.notify_one();
}

void AssetUpdater::addListener(const void* owner, Listener listener) {
    // Each owner has one listener; adding again under the same owner replaces the earlier one.
    _shared->listeners[owner] = std::move(listener);
}

void AssetUpdater::removeListener(const void* owner) {
    _shared->listeners.erase(owner);
}

bool AssetUpdater::localManifestNeedsReboot() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->localReboot;
}

std::string AssetUpdater::localVersion() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->localVersion;
}

AssetUpdater::State AssetUpdater::state() const {
    return _shared->state;
}

void AssetUpdater::emit(UpdateEventCode code, std::string message, std::string assetId, float percent) {
    // The lambda captures the shared state and not `this`, because the poster may run it after the
    // updater has been destroyed.
    auto shared = _shared;
    if (!shared->poster) return;
    UpdateEvent event{code, std::move(message), std::move(assetId), percent};
    shared->poster([shared, event] {
        if (shared->stopping) return;
        // Copy first: a listener may add or remove listeners, or destroy the updater.
        std::vector<Listener> listeners;
        std::vector<const void*> owners;
        // Only the owners are gathered up front and each is looked up again before its call, so a
        // listener removed by an earlier one is not called, and a new owner added meanwhile waits
        // for the next event.
        for (const auto& [owner, listener] : shared->listeners)
            owners.push_back(owner);
        for (const void* owner : owners) {
            auto it = shared->listeners.find(owner);
            if (it == shared->listeners.end() || shared->stopping) continue;
            // This copy stays valid if the listener removes its own map entry during the call.
            Listener listener = it->second;
            listener(event);
        }
    });
}

void AssetUpdater::workerLoop() {
    for (;;) {
        Step step;
        {
            // The lock covers only taking a step off the queue, so other threads can add steps
            // while a long download runs.
            std::unique_lock lock(_shared->mutex);
            _shared->wake.wait(lock, [&] { return _shared->stopping || !_shared->steps.empty(); });
            if (_shared->stopping) return;
            step = _shared->steps.front();
            _shared->steps.pop_front();
        }
        switch (step) {
        case Step::Check:
            _shared->state = State::Checking;
            runCheck(true);
            break;
        case Step::Update:
            _shared->state = State::Updating;
            runUpdate(false);
            break;
        case Step::Retry:
            _shared->state = State::Updating;
            runUpdate(true);
            break;
        }
        // Set after each step, so Idle alone does not mean that the queue is empty.
        _shared->state = State::Idle;
    }
}

bool AssetUpdater::loadLocalManifest() {
    // The live copy first (the version of the last update), else the bundled one.
    auto live = Manifest::parse(readWholeFile(liveFolder() + _manifestName));
    if (live) {
        _local = std::move(live);
        return true;
    }
    FileUtils* files = FileUtils::getInstance();
    _local = Manifest::parse(files->getStringFromFile(_manifestName));
    return _local.has_value();
}

void AssetUpdater::runCheck(bool announce) {
    // Cleared first, so an empty _remote afterwards tells runUpdate that the check did not
    // succeed. Failures are reported whatever `announce` says; it only holds back the two version
    // events at the end.
    _remote.reset();
    if (!loadLocalManifest()) {
        emit(UpdateEventCode::NoLocalManifest, "no local manifest");
        return;
    }
    std::string url;
    {
        std::lock_guard lock(_shared->mutex);
        // Copied out so that the mutex is not held during the transfer.
        url = _shared->remoteUrlOverride;
    }
    if (url.empty()) url = _local->remoteManifestUrl;
    if (url.empty()) {
        emit(UpdateEventCode::ManifestDownloadFailed, "the manifest names no server");
        return;
    }
    HttpTransferResult result = runHttpTransfer({HttpMethod::Get, url, {}, {}, 10, 30}, &_shared->stopping);
    if (_shared->stopping) return;
    if (!result.transferred || result.status != 200) {
        emit(UpdateEventCode::ManifestDownloadFailed,
             result.transferred ? "HTTP " + std::to_string(result.status) : result.error);
        return;
    }
    std::string why;
    _remote = Manifest::parse(result.body, &why);
    // The raw text is kept because switchToNewVersion writes it out unchanged as the live
    // manifest. It is moved only after parse has read it.
    _remoteText = std::move(result.body);
    if (!_remote) {
        emit(UpdateEventCode::ManifestParseError, why);
        return;
    }
    if (!announce) return;
    // Any difference counts as a new version, so a remote 1.2 is announced to a local 1.3 as well.
    if (_remote->version == _local->version)
        emit(UpdateEventCode::AlreadyUpToDate, _remote->version);
    else
        emit(UpdateEventCode::NewVersionFound, _remote->version);
}

void AssetUpdater::runUpdate(bool retryOnly) {
    // A retry that still has a remote manifest skips the check and keeps the staged files,
    // fetching only the names left in _failed. Without a manifest it runs as a full update.
    if (!retryOnly || !_remote) {
        runCheck(false);
        if (!_remote || !_local) return; // the check has told the listeners why
        if (_remote->version == _local->version) {
            emit(UpdateEventCode::AlreadyUpToDate, _remote->version);
            return;
        }
        std::error_code ec;
        // switchToNewVersion moves every regular file it finds in staging, so leftovers of an
        // abandoned update must go first.
        fs::remove_all(_storage + StagingFolder, ec);
        _staged.clear();
        _failed.clear();
        // Everything that differs from the local version, or is missing on disk, is fetched.
        for (const auto& [name, asset] : _remote->assets) {
            auto old = _local->assets.find(name);
            bool same = old != _local->assets.end() && old->second.hash == asset.hash;
            // An archive is not kept after unpacking, so its absence from disk says nothing and
            // only the hash decides.
            bool present = asset.compressed || FileUtils::getInstance()->isFileExist(name);
            // _failed starts as the whole list of work, and names leave it as their files arrive.
            if (!same || !present) _failed.insert(name);
        }
    }
    // Copied because the loop erases from _failed, and so that the total stays fixed.
    std::vector<std::string> todo(_failed.begin(), _failed.end());
    std::size_t total = todo.size(), done = 0;
    for (const auto& name : todo) {
        if (_shared->stopping) return;
        std::string error;
        bool unpackFailed = false;
        if (downloadAsset(name, _remote->assets.at(name), error, unpackFailed)) {
            _failed.erase(name);
            _staged.insert(name);
            emit(UpdateEventCode::AssetUpdated, {}, name);
        } else if (unpackFailed) {
            emit(UpdateEventCode::DecompressFailed, error, name);
        } else {
            emit(UpdateEventCode::AssetUpdateFailed, error, name);
        }
        // Failures count too, so progress reaches 100 even when some files failed: the third of 4
        // files gives 75. With nothing to fetch the loop is not entered, so total is never zero in
        // the division.
        ++done;
        emit(UpdateEventCode::Progress, {}, name,
             100.0f * static_cast<float>(done) / static_cast<float>(total));
    }
    if (_shared->stopping) return;
    // One failed file does not stop the others, but it does block the switch. Its name stays in
    // _failed for downloadFailedAssets to pick up.
    if (!_failed.empty()) {
        emit(UpdateEventCode::UpdateFailed, std::to_string(_failed.size()) + " files failed");
        return;
    }
    std::string error;
    if (!switchToNewVersion(error)) {
        emit(UpdateEventCode::UpdateFailed, error);
        return;
    }
    emit(UpdateEventCode::UpdateFinished, _local->version);
}

bool AssetUpdater::downloadAsset(const std::string& name, const ManifestAsset& asset, std::string& error,
                                 bool& unpackFailed) {
    // The name comes from the downloaded manifest and becomes part of a local path, so it is
    // tested before any folder or file is created.
    if (!FileUtils::isSafeRelativePath(name)) {
        error = "refused path " + name;
        return false;
    }
    std::string staged = _storage + StagingFolder + name;
    std::error_code ec;
    fs::create_directories(fs::path(staged).parent_path(), ec);
    std::string part = staged + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + name;
        return false;
    }
    AssetHasher hasher;
    std::int64_t written = 0;
    // Hashing, counting and writing happen piece by piece as data arrives, so the asset need not
    // be read back for the checks below.
    HttpBodySink sink = [&](const char* data, std::size_t size) {
        hasher.add(data, size);
        written += static_cast<std::int64_t>(size);
        out.write(data, static_cast<std::streamsize>(size));
        return static_cast<bool>(out);
    };
    HttpTransferResult result = runHttpTransfer(
        {HttpMethod::Get, _remote->packageUrl + urlPath(name), {}, {}, 10, AssetTimeoutSeconds},
        &_shared->stopping, sink);
    // Closing writes out what is still buffered, which the rename or the unpacking below relies
    // on.
    out.close();
    // Returns false so that a failed check can remove the partial file, set the error and leave in
    // one statement.
    auto discard = [&](std::string why) {
        fs::remove(part, ec);
        error = std::move(why);
        return false;
    };
    if (!result.transferred) return discard(result.error);
    if (result.status != 200) return discard("HTTP " + std::to_string(result.status));
    if (hasher.finish() != asset.hash) return discard("wrong hash");
    // A negative size in the manifest, such as -1, turns this test off.
    if (asset.size >= 0 && written != asset.size) return discard("wrong size");
    if (!asset.compressed) {
        fs::rename(part, staged, ec);
        return ec ? discard("cannot stage " + name) : true;
    }
    // The archive is unpacked into the staging root, whatever folder its own name lies in.
    bool unpacked = unpackZip(part, _storage + StagingFolder, error);
    // Removed whether or not unpacking worked, or a later switch would move the archive into the
    // live folder along with the assets.
    fs::remove(part, ec);
    // Set only on this path, which lets runUpdate tell an unpacking failure from a download
    // failure.
    unpackFailed = !unpacked;
    return unpacked;
}

bool AssetUpdater::switchToNewVersion(std::string& error) {
    // Every file has arrived: move the staged tree into the live folder, drop assets the new version no
    // longer lists, and write the new manifest last, which is what makes the version current.
    std::error_code ec;
    fs::path staging = _storage + StagingFolder;
    // The folder does not exist when no asset had to be fetched; the switch then only drops old
    // assets and writes the manifest.
    if (fs::exists(staging, ec)) {
        for (auto it = fs::recursive_directory_iterator(staging, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            // The path below staging is kept, so staging/ui/a.png ends up as ui/a.png in the live
            // folder.
            fs::path relative = fs::relative(it->path(), staging, ec);
            fs::path target = fs::path(liveFolder()) / relative;
            fs::create_directories(target.parent_path(), ec);
            fs::rename(it->path(), target, ec);
            if (ec) {
                error = "cannot move " + relative.generic_string();
                return false;
            }
        }
    }
    // Archives are passed over because their names do not tell which files came out of them.
    for (const auto& [name, asset] : _local->assets)
        if (!_remote->assets.count(name) && !asset.compressed && FileUtils::isSafeRelativePath(name))
            fs::remove(fs::path(liveFolder()) / name, ec);
    if (!writeWholeFile(liveFolder() + _manifestName, _remoteText)) {
        error = "cannot write the manifest";
        return false;
    }
    fs::remove_all(staging, ec);
    _staged.clear();
    _local = _remote;
    {
        // Published under the mutex for localVersion and localManifestNeedsReboot, which read
        // these copies and not the worker's _local.
        std::lock_guard lock(_shared->mutex);
        _shared->localVersion = _local->version;
        _shared->localReboot = _local->reboot;
    }
    FileUtils::getInstance()->purgeCache();
    return true;
}

} // namespace eng
