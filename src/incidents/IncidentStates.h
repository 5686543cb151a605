#pragma once

#include <cstdint>

namespace com::Kelmora::Farholm::Scripts::Incidents {

// The phase an incident has reached.
enum class IncidentStates : int32_t { Beginning = 0, Middle = 1, End = 2 };

enum class StationStatus : int32_t { Green = 0, Yellow = 1, Red = 2 };

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
