#pragma once

// Keeps a record's stored text under one key of the engine's settings store, saving the store to
// disk at every write. It never raises OnSaveSync.

#include <optional>
#include <string>

#include "save/ISaveService.h"

namespace engine {
class SettingsStore;
}

class PrefsSaveService : public ISaveService {
public:
    // The store must outlive the service.
    PrefsSaveService(engine::SettingsStore& store, std::string key);

    std::string GetSave() override;
    // False when the store could not be saved to disk (the value stays in memory, and the store's
    // next successful save writes it).
    bool SetSave(const std::string& data) override;
    // Stores the unreadable text under "<key>.unreadable-<n>" (the first free n from 1), with an
    // error line naming that key, and saves the store.
    void KeepUnreadableCopy(const std::string& data) override;

    const std::string& GetKey() const { return key; }

protected:
    // Stores `data` under "<key><suffix><n>" (the first free n from 1) and saves the store; returns
    // that key, or nothing when the same text is already kept under such a key.
    std::optional<std::string> StoreAside(const std::string& data, const std::string& suffix);

    engine::SettingsStore& m_store;
    const std::string key;
};
