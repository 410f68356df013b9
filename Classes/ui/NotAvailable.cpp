/*
 * Logs the requested class name, then shows a message box with text 90001, passing a built-in
 * fallback sentence, and returns the box's result.
 */
#include "ui/NotAvailable.h"

#include "engine/base/Log.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIText.h"

namespace {
constexpr int kNotAvailableText = 90001;
constexpr const char* kNotAvailableFallback = "This part of the realm is still being built. Come back soon!";
} // namespace

bool notAvailableYet(std::string_view className) {
    eng::log::info("ui", "not available yet: {}", className);
    return MessageBoxKv::show(uitext::get(kNotAvailableText, kNotAvailableFallback), BtnType::Ensure);
}
