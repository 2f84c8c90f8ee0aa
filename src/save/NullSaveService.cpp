/*
 * Logs an error from both legacy callback accessors; a callback handed in is dropped, so it can't
 * be read back.
 */
#include "save/NullSaveService.h"

#include "engine/Log.h"

std::function<void(const std::string&)> NullSaveService::GetLegacyOnSaveSync() const
{
    engine::Log::Error("[BI.SaveService] NullSaveService.m_onSaveSync: not implemented");
    return {};
}

void NullSaveService::SetLegacyOnSaveSync(std::function<void(const std::string&)> /*callback*/)
{
    engine::Log::Error("[BI.SaveService] NullSaveService.m_onSaveSync: not implemented");
}
