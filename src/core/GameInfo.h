#pragma once

// Identity of the build, shown in logs and stamped on analytics events.
namespace GameInfo {
// The game's version text, "major.minor.patch".
const char* Version();
} // namespace GameInfo
