/*
 * Turns the sound elements of a source into jobs that synthesise and encode the audio when they
 * run. addSoundJobs makes the checks that need no audio, builds a digest from the attributes and
 * claims the output name; the costly work waits in the job's function. encodeOgg lets libsndfile
 * write to a string in memory through the callbacks below, which share one Memory holding the
 * bytes and the current position.
 */
#include "Sound.h"

#include "Synth.h"

#include <sndfile.h>

#include <cstring>

namespace bake {

namespace {

// Starts the digest of each sound. Changing it changes all of those digests, which is needed when
// the synthesis changes while the attributes in the sources stay the same.
constexpr const char* kSynthVersion = "synth-1";

struct Memory {
    std::string* bytes;
    sf_count_t pos = 0;
};

sf_count_t vlen(void* user) {
    return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes->size());
}
sf_count_t vseek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<Memory*>(user);
    sf_count_t base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? m->pos
                                           : static_cast<sf_count_t>(m->bytes->size());
    m->pos = std::max<sf_count_t>(0, base + offset);
    return m->pos;
}
sf_count_t vread(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    sf_count_t avail = static_cast<sf_count_t>(m->bytes->size()) - m->pos;
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, avail));
    std::memcpy(ptr, m->bytes->data() + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}
sf_count_t vwrite(const void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    size_t end = static_cast<size_t>(m->pos + count);
    // After a seek back a write can land inside existing bytes, so the string grows only when the
    // write ends beyond it. A gap left by a seek past the end is filled with zeros.
    if (m->bytes->size() < end) m->bytes->resize(end);
    std::memcpy(m->bytes->data() + m->pos, ptr, static_cast<size_t>(count));
    m->pos += count;
    return count;
}
sf_count_t vtell(void* user) {
    return static_cast<Memory*>(user)->pos;
}

} // namespace

// Expects bytes to be empty: writing starts at position 0 and nothing shortens the string, so
// longer old content would leave its tail behind the new data.
bool encodeOgg(const std::vector<float>& samples, std::string& bytes) {
    SF_VIRTUAL_IO io{vlen, vseek, vread, vwrite, vtell};
    Memory memory{&bytes};
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (!file) return false;
    double quality = 0.5;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    sf_count_t written = sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing writes out what the encoder still holds, so bytes can be judged only after it.
    sf_close(file);
    return written == static_cast<sf_count_t>(samples.size()) && !bytes.empty();
}

void addSoundJobs(Registry& reg, const Source& src, std::vector<Job>& jobs) {
    const tinyxml2::XMLElement* root = src.doc->RootElement();
    if (std::string(root->Name()) != "sounds") {
        reg.diag.error(reg.at(src, root), "the root element of a .sounds file must be <sounds>");
        return;
    }
    for (const auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        Where where = reg.at(src, e);
        if (std::string(e->Name()) != "sound") {
            reg.diag.error(where, std::string("unknown element <") + e->Name() + "> in a .sounds file");
            continue;
        }
        Recipe recipe;
        std::string out, digest = kSynthVersion;
        for (const auto* a = e->FirstAttribute(); a; a = a->Next()) {
            std::string k = a->Name();
            if (k == "out")
                out = a->Value();
            else if (k == "recipe")
                recipe.name = a->Value();
            else
                recipe.params[k] = a->Value();
            // A tap with pitch 2 gives for example synth-1|out=a.ogg|recipe=tap|pitch=2, so a
            // change to any attribute changes the digest.
            digest += "|" + k + "=" + a->Value();
        }
        if (out.empty() || recipe.name.empty()) {
            reg.diag.error(where, "<sound> needs out and recipe");
            continue;
        }
        bool known = false;
        for (const auto& n : recipeNames())
            known = known || n == recipe.name;
        if (!known) {
            std::string list;
            for (const auto& n : recipeNames())
                list += " " + n;
            reg.diag.error(where, "unknown recipe '" + recipe.name + "'; there are:" + list);
            continue;
        }
        // Claimed after the checks, so that a rejected element doesn't take the name from another
        // one.
        if (!reg.claimOutput(out, where)) continue;
        // The job has its own copies of recipe and where but refers to reg, so the registry must
        // outlive the jobs.
        jobs.push_back({out, digestOf(digest), where, [recipe, where, &reg](std::string& bytes) {
                            std::string error;
                            auto samples = synthesise(recipe, error);
                            if (!samples) {
                                reg.diag.error(where, error);
                                return false;
                            }
                            if (!encodeOgg(*samples, bytes)) {
                                reg.diag.error(where, "the Ogg Vorbis encoder refused this sound");
                                return false;
                            }
                            return true;
                        }});
    }
}

} // namespace bake
