#pragma once
// A contact sheet of baked pictures, for looking at a theme or a catalogue at a glance.
#include <string>
#include <vector>

namespace bake {

// Lays the pictures out in rows on a mid-tone ground, each with its file name below, and writes a PNG.
bool writeSheet(const std::string& out, const std::vector<std::string>& pictures, int width,
                const std::string& ground);

} // namespace bake
