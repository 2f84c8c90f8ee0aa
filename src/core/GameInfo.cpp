/*
 * Holds the version text as a literal, valid throughout the run.
 */
#include "core/GameInfo.h"

namespace GameInfo {
const char* Version()
{
    return "0.1.0";
}
} // namespace GameInfo
