#pragma once

// The cloud save service of the other phone platform, which this game does not back with storage:
// GetSave is always empty and SetSave does nothing. Its key is accepted and ignored.

#include <string>

#include "save/ISaveService.h"

class IOSCloudSaveService : public ISaveService {
public:
    explicit IOSCloudSaveService(std::string /*key*/) {}

    std::string GetSave() override { return {}; }
    bool SetSave(const std::string& /*data*/) override { return true; }
};
