/*
 * Keeps one record's text under a fixed settings key, and puts text that could not be read under
 * numbered sibling keys, where SetSave does not overwrite it.
 */
#include "save/PrefsSaveService.h"

#include "engine/Log.h"
#include "engine/SettingsStore.h"

PrefsSaveService::PrefsSaveService(engine::SettingsStore& store, std::string key)
    : m_store(store), key(std::move(key))
{
}

std::string PrefsSaveService::GetSave()
{
    return m_store.GetString(key, "");
}

bool PrefsSaveService::SetSave(const std::string& data)
{
    m_store.SetString(key, data);
    return m_store.Save();
}

std::optional<std::string> PrefsSaveService::StoreAside(const std::string& data, const std::string& suffix)
{
    int n = 1;
    // The search ends at the first free number: with other texts under 1 and 2, n becomes 3.
    for (; m_store.HasKey(key + suffix + std::to_string(n)); ++n)
        if (m_store.GetString(key + suffix + std::to_string(n)) == data) return std::nullopt; // already kept
    const std::string asideKey = key + suffix + std::to_string(n);
    m_store.SetString(asideKey, data);
    m_store.Save();
    return asideKey;
}

void PrefsSaveService::KeepUnreadableCopy(const std::string& data)
{
    const std::optional<std::string> asideKey = StoreAside(data, ".unreadable-");
    // Text already kept is not reported again, so repeated calls with it log one error.
    if (!asideKey) return;
    engine::Log::Error("[BI.SaveService] The stored player save under \"" + key +
                       "\" could not be read; it is kept under \"" + *asideKey + "\"");
}
