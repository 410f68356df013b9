/*
 * Turns property-list sheets into named rectangles of one shared texture and keeps them in a
 * process-wide map. A sheet is parsed, its picture is fetched through the texture cache, and each
 * usable entry becomes a frame holding its own reference to that texture. A second map remembers
 * which names a sheet added, so that the sheet can be taken out again as a whole.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/Assets.h"

#include <tinyxml2.h>

#include <cstdio>

namespace eng {
namespace {
// "{{x,y},{w,h}}"
bool parseRect(const char* text, Rect& out) {
    if (!text) return false;
    float x, y, w, h;
    // Blanks in the format match any run of white space, none included. "{{2,3},{10,20}}" gives x
    // 2, y 3, width 10, height 20; fewer than four numbers fails and leaves `out` untouched.
    if (std::sscanf(text, " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
    if (w < 0 || h < 0) return false;
    out = Rect(x, y, w, h);
    return true;
}

// Keeps the slash, so that a file name can be appended directly: "ui/a.plist" gives "ui/",
// "a.plist" gives an empty string.
std::string folderOf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// A property-list dict is a flat run of key, value, key, value, so the value is the element right
// after its key. A null dict gives null, which lets lookups be chained and tested once at the end.
const tinyxml2::XMLElement* valueAfterKey(const tinyxml2::XMLElement* dict, const char* key) {
    for (auto* e = dict ? dict->FirstChildElement("key") : nullptr; e; e = e->NextSiblingElement("key"))
        if (e->GetText() && std::string_view(e->GetText()) == key) return e->NextSiblingElement();
    return nullptr;
}
} // namespace

Ptr<SpriteFrame> SpriteFrame::create(Ptr<Texture> texture, Rect rect) {
    if (!texture) return nullptr;
    Ptr<SpriteFrame> f(new SpriteFrame);
    f->_texture = std::move(texture);
    f->_rect = rect;
    return f;
}

Ptr<SpriteFrame> SpriteFrame::createWhole(Ptr<Texture> texture) {
    if (!texture) return nullptr;
    Rect r(0, 0, float(texture->getWidth()), float(texture->getHeight()));
    return create(std::move(texture), r);
}

SpriteFrameCache& SpriteFrameCache::get() {
    static SpriteFrameCache* cache = new SpriteFrameCache;
    return *cache;
}

bool SpriteFrameCache::addSheet(std::string_view plistFile) {
    std::string file(plistFile);
    if (_sheets.count(file)) return true;
    std::string text = assets::readText(file);
    if (text.empty()) return false;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    auto* root = doc.FirstChildElement("plist");
    auto* top = root ? root->FirstChildElement("dict") : nullptr;
    auto* frames = valueAfterKey(top, "frames");
    auto* meta = valueAfterKey(top, "metadata");
    auto* texName = valueAfterKey(meta, "textureFileName");
    if (!frames || !texName || !texName->GetText()) return false;
    std::string picture = texName->GetText();
    Ptr<Texture> tex = TextureCache::get().load(folderOf(file) + picture);
    if (!tex) tex = TextureCache::get().load(picture);
    if (!tex) return false;
    std::vector<std::string> names;
    for (auto* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        auto* dict = key->NextSiblingElement("dict");
        Rect r;
        auto* frameText = valueAfterKey(dict, "frame");
        if (!key->GetText() || !frameText || !parseRect(frameText->GetText(), r)) continue;
        // A frame reaching past the picture is skipped alone and the rest of the sheet still
        // loads: in a picture 64 pixels wide, x 60 with width 10 ends at 70 and is left out.
        if (r.maxX() > float(tex->getWidth()) || r.maxY() > float(tex->getHeight())) continue;
        names.emplace_back(key->GetText());
        _frames[names.back()] = SpriteFrame::create(tex, r);
    }
    _sheets[file] = std::move(names);
    return true;
}

void SpriteFrameCache::addFrame(std::string name, Ptr<SpriteFrame> frame) {
    if (frame) _frames[std::move(name)] = std::move(frame);
}

SpriteFrame* SpriteFrameCache::getFrame(std::string_view name) const {
    auto it = _frames.find(std::string(name));
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeFrame(std::string_view name) {
    _frames.erase(std::string(name));
}

void SpriteFrameCache::removeSheet(std::string_view plistFile) {
    auto it = _sheets.find(std::string(plistFile));
    if (it == _sheets.end()) return;
    for (auto& n : it->second)
        _frames.erase(n);
    _sheets.erase(it);
}

// Each frame holds its texture, so this has to run before TextureCache::removeUnused if the
// textures of dropped frames are to go too.
void SpriteFrameCache::removeUnusedFrames() {
    for (auto it = _frames.begin(); it != _frames.end();)
        it = it->second->referenceCount() == 1 ? _frames.erase(it) : std::next(it);
}

void SpriteFrameCache::clear() {
    _frames.clear();
    _sheets.clear();
}

} // namespace eng
