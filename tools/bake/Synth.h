#pragma once
// Sound synthesis for the bake: short recipes (clicks, hits, gongs, wood blocks, drums, plucked strings,
// fanfares) and pentatonic music loops. Everything is deterministic: the same recipe gives the same samples.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bake {

constexpr int kSampleRate = 44100;

struct Recipe {
    std::string name;
    std::map<std::string, std::string> params;
    double number(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
};

// Mono samples in -1..1, faded and normalised to the game's common loudness; nullopt with `error` set for
// an unknown recipe or parameter value.
std::optional<std::vector<float>> synthesise(const Recipe& recipe, std::string& error);

// The recipe names, for messages.
const std::vector<std::string>& recipeNames();

} // namespace bake
