#pragma once
// Sound recipes (`.sounds`) to Ogg Vorbis files under the names the game asks for.
#include "Jobs.h"
#include "Registry.h"

#include <vector>

namespace bake {

void addSoundJobs(Registry& reg, const Source& src, std::vector<Job>& jobs);

// Encodes mono samples as Ogg Vorbis; false when the encoder refuses.
bool encodeOgg(const std::vector<float>& samples, std::string& bytes);

} // namespace bake
