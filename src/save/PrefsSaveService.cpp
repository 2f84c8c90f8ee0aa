/*
 * Maps the save service calls onto string entries of the settings store; a key with no entry reads
 * as empty text, which SaveRecordText takes for no record.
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

void PrefsSaveService::SetSave(const std::string& data)
{
    m_store.SetString(key, data);
    m_store.Save();
}

void PrefsSaveService::KeepUnreadableCopy(const std::string& data)
{
    // n outlives the loop because it names the new copy: with 1 and 2 taken by other texts, it
    // ends at 3.
    int n = 1;
    for (; m_store.HasKey(key + ".unreadable-" + std::to_string(n)); ++n)
        if (m_store.GetString(key + ".unreadable-" + std::to_string(n)) == data) return; // already kept
    const std::string asideKey = key + ".unreadable-" + std::to_string(n);
    m_store.SetString(asideKey, data);
    m_store.Save();
    engine::Log::Error("[BI.SaveService] The stored player save under \"" + key +
                       "\" could not be read; it is kept under \"" + asideKey + "\"");
}
