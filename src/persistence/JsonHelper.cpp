#include "persistence/JsonHelper.h"

#include <fmt/core.h>

namespace com::Kelmora::Farholm::Scripts {

void JsonHelper::LogFailure(const std::string& message) { fmt::print(stderr, "{}\n", message); }

}  // namespace com::Kelmora::Farholm::Scripts
