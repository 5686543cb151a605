/*
 * Answers from a fixed test value if one is set, else from the first locale variable that is not
 * empty.
 */
#include "platform/io/SystemLanguage.h"

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

std::optional<std::string>& Fixed() {
    static std::optional<std::string> fixed;
    return fixed;
}

}  // namespace

std::string SystemLanguage::Get() {
    if (Fixed()) return *Fixed();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // The portable C locale names no language at all.
        const std::string_view locale(value);
        // This ends the search instead of moving on: LC_ALL=C gives an empty answer even when LANG
        // is de_DE.UTF-8.
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {};
        return std::string(locale);
    }
    return {};
}

void SystemLanguage::SetForTesting(std::optional<std::string> locale) { Fixed() = std::move(locale); }

}  // namespace platform
