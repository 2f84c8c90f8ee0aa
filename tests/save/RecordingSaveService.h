#pragma once

// A storage service for pipeline tests: holds one text in memory, counts writes, and lets the test
// raise OnSaveSync (text "from the cloud") and the outcome of remote writes.

#include <string>
#include <vector>

#include "save/ISaveService.h"

namespace save_test {

class RecordingSaveService : public ISaveService {
public:
    explicit RecordingSaveService(std::string stored = {}) : m_stored(std::move(stored)) {}

    std::string GetSave() override { return m_stored; }
    // While `diskFull` is set, a write is refused (counted in failedWrites) and the stored text
    // stays as it was, as a settings store on a full disk keeps its old file.
    bool SetSave(const std::string& data) override
    {
        if (diskFull) {
            failedWrites.push_back(data);
            return false;
        }
        m_stored = data;
        writes.push_back(data);
        if (failRemoteWrites) RaiseRemoteWrite(false);
        return true;
    }
    bool SetSaveBeforeExit(const std::string& data) override
    {
        if (diskFull) {
            failedWrites.push_back(data);
            return false;
        }
        exitWrites.push_back(data);
        m_stored = data;
        return true;
    }
    void KeepUnreadableCopy(const std::string& data) override { keptAside.push_back(data); }

    // Text arriving from elsewhere, as a cloud service would report it.
    void Deliver(const std::string& data, const std::string& source = "cloud")
    {
        RaiseSaveSync(data, source);
    }
    void ReportRemoteWrite(bool success) { RaiseRemoteWrite(success); }

    const std::string& Stored() const { return m_stored; }

    std::vector<std::string> writes;
    std::vector<std::string> exitWrites;
    std::vector<std::string> keptAside;
    std::vector<std::string> failedWrites;
    bool failRemoteWrites = false;
    bool diskFull = false;

private:
    std::string m_stored;
};

} // namespace save_test
