/*
 * Sends the failure text from JsonHelper::ToJson to the debug log.
 */
#include "persistence/JsonHelper.h"

#include "platform/io/Debug.h"

namespace com::Kelmora::Farholm::Scripts {

void JsonHelper::LogFailure(const std::string& message) { platform::Debug::Log(message); }

}  // namespace com::Kelmora::Farholm::Scripts
