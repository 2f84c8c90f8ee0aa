#pragma once

// Base of the two save records (CloudSaveData, LocalSaveData): plain records that turn into JSON
// (engine/JsonRecord.h) and know how to take in another copy of themselves.

#include <string>

class BaseSaveData {
public:
    virtual ~BaseSaveData() = default;

    // Takes in another copy of the same record by the record's merge rules. True when the incoming
    // copy held progress this one did not have. A copy of another record type is logged and ignored.
    virtual bool Merge(const BaseSaveData& data) = 0;
    // Gives a new record the entries it needs before anything is read into it.
    virtual void InitializeData() = 0;
    // Takes the values of a copy read back from this device's own storage as they are (loading is
    // not a merge: a value the player changed stays as stored), then adds what the running build
    // needs that the copy lacks.
    virtual void Load(const BaseSaveData& stored) = 0;
    // Empty when every list is within what a record can hold; otherwise names the list that is too
    // long. Stored text with such a list is treated as damaged.
    virtual std::string FindOversizedList() const { return {}; }

protected:
    BaseSaveData() = default;
    BaseSaveData(const BaseSaveData&) = default;
    BaseSaveData& operator=(const BaseSaveData&) = default;
};
