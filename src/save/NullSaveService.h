#pragma once

// A storage service that keeps nothing: GetSave is always empty and SetSave does nothing. Not used
// by the game's start-up; kept for builds without storage.

#include <functional>
#include <string>

#include "save/ISaveService.h"

class NullSaveService : public ISaveService {
public:
    std::string GetSave() override { return {}; }
    bool SetSave(const std::string& /*data*/) override { return true; }

    // A legacy one-argument sync callback that was never implemented: both accessors log an error
    // ("not implemented") and do nothing; the getter returns an empty function.
    std::function<void(const std::string&)> GetLegacyOnSaveSync() const;
    void SetLegacyOnSaveSync(std::function<void(const std::string&)> callback);
};
