/*
 * Holds the one registry, built on the first Get with every slot null.
 */
#include "platform/Platform.h"

Platform& Platform::Get()
{
    static Platform s_platform;
    return s_platform;
}
