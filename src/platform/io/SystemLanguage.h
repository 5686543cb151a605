#pragma once

#include <optional>
#include <string>

namespace platform {

// The language the device is set to, as its locale name ("de_DE.UTF-8", "ru-RU"); empty when the
// system names none. On the desktop it comes from LC_ALL, LC_MESSAGES and LANG, in that order.
class SystemLanguage {
public:
    static std::string Get();
    // A fixed answer instead of the system's; none goes back to asking the system.
    static void SetForTesting(std::optional<std::string> locale);
};

}  // namespace platform
