/*
 * Lets game code read and change saved state without handling the records or their storage itself.
 * Initialize hands over the two storage services and comes before the other calls. The setters
 * change either the local or the cloud record, and the cloud record is also merged with copies
 * that arrive from elsewhere. A value set there may therefore change again without a call from the
 * game.
 */
#pragma once

// The game's access to saved state, as an interface so that a part of the game can be tested with a
// stand-in. PlayerSave implements it; see there for what each operation does and schedules.

#include <memory>
#include <string>

class ISaveService;

class IPlayerSaveData {
public:
    virtual ~IPlayerSaveData() = default;

    // The cloud service first, the local service second.
    virtual void Initialize(std::shared_ptr<ISaveService> cloudSaveService,
                            std::shared_ptr<ISaveService> localSaveService) = 0;

    // Local record (set schedules a local write).
    virtual bool GetSoundsOn() const = 0;
    virtual void SetSoundsOn(bool value) = 0;
    virtual bool GetSFXOn() const = 0;
    virtual void SetSFXOn(bool value) = 0;
    virtual bool GetMusicOn() const = 0;
    virtual void SetMusicOn(bool value) = 0;
    virtual bool GetGPSAutoAuthenticate() const = 0;
    virtual void SetGPSAutoAuthenticate(bool value) = 0;
    virtual bool GetIsGDPRShown() const = 0;
    virtual void SetIsGDPRShown(bool value) = 0;
    virtual bool GetIsGDPRAccepted() const = 0;
    virtual void SetIsGDPRAccepted(bool value) = 0;

    // Cloud record (set schedules a cloud write).
    virtual int GetLastPackagePlayed() const = 0;
    // Merging keeps the larger index: 2 set here becomes 5 when an arriving copy holds 5.
    virtual void SetLastPackagePlayed(int value) = 0;
    virtual bool GetRateEnabled() const = 0;
    // Merging keeps the flag only if both copies have it, so true set here gives way to a copy in
    // which it was cleared.
    virtual void SetRateEnabled(bool value) = 0;
    virtual int GetLastRateShown() const = 0;
    // The stamp is year * 1000 + day of year, so day 32 of 2021 is 2021032; 0 means never shown.
    virtual void SetLastRateShown(int value) = 0;
    virtual std::string GetUASource() const = 0;
    virtual void SetUASource(const std::string& value) = 0;
    virtual bool GetGameplayFinished() const = 0;
    virtual void SetGameplayFinished(bool value) = 0;
    virtual bool GetFirstRingArranged() const = 0;
    virtual void SetFirstRingArranged(bool value) = 0;

    // Progress.
    virtual int GetLevelsPlayed() const = 0;
    virtual int GetPlayedLevels() const = 0;
    // The stored number counts levels solved in sequence and is also the next index: 5 means
    // levels 0 to 4 are done and level 5 comes next.
    virtual int GetPackageMaxLevel(int nPackage) const = 0;
    virtual bool IsPackageUnlocked(int nPackage) const = 0;
    virtual void SetPackageMaxLevel(int nPackage, int nLevel) = 0;
    virtual int GetMaxLevelPlayedLastPackage() const = 0;
    virtual void SetMaxLevelPlayedLastPackage(int nLevel) = 0;
    virtual void SetLevelPlayed(int nPackage, int nLevel) = 0;
    virtual bool WasLevelPlayed(int nPackage, int nLevel) const = 0;
    virtual void SetLevelPlayedCurrentPackage(int nLevel) = 0;
    virtual bool WasLevelPlayedCurrentPackage(int nLevel) const = 0;

    // Hints.
    virtual void SetHintRewardReceived(int nPackage, int nLevel) = 0;
    virtual bool GetHintRewardReceived(int nPackage, int nLevel) const = 0;
    virtual void SetHintRewardReceivedCurrentPkg(int nLevel) = 0;
    virtual bool GetHintRewardReceivedCurrentPkg(int nLevel) const = 0;
    virtual void SetHintTutorialCompleted() = 0;
    virtual bool IsHintTutorialCompleted() const = 0;
    // Merging takes the larger count, not the sum: copies with 3 and 4 hints give 4.
    virtual void IncrementHintsAvailable() = 0;
    virtual int GetHintsAvailable() const = 0;
    // The interface has no call to set the flag again, and merging leaves it cleared once either
    // copy has cleared it.
    virtual void SetHintFreeCompleted() = 0;
    virtual bool IsHintFree() const = 0;

    // Lists.
    virtual void SetCrossPromoClicked(const std::string& bundleID) = 0;
    virtual bool GetCrossPromoClicked(const std::string& bundleID) const = 0;
    virtual int GetNotificationClickedCount() const = 0;
    virtual bool GetNotificationClicked(int id) const = 0;
    virtual void SetNotificationClicked(int id) = 0;
};
