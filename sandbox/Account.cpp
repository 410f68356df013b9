/*
 * Reads and writes an account's per-feature values, with integers kept as decimal text through the
 * same text calls.
 */
#include "sandbox/Account.h"

#include <charconv>

namespace sandbox {

// Missing, non-numeric or out-of-range text gives the fallback. Parsing stops at the first
// non-digit, so "12x" reads as 12.
int Account::getInt(const std::string& feature, const std::string& key, int fallback) const {
    const std::string text = getText(feature, key);
    int value = fallback;
    if (text.empty() || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) {
        return fallback;
    }
    return value;
}

void Account::setInt(const std::string& feature, const std::string& key, int value) {
    setText(feature, key, std::to_string(value));
}

std::string Account::getText(const std::string& feature, const std::string& key,
                             const std::string& fallback) const {
    // find, unlike [], adds no empty section on a read.
    const auto section = features.find(feature);
    if (section == features.end()) {
        return fallback;
    }
    const auto value = section->second.find(key);
    return value == section->second.end() ? fallback : value->second;
}

void Account::setText(const std::string& feature, const std::string& key, const std::string& value) {
    features[feature][key] = value;
}

} // namespace sandbox
