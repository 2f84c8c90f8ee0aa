#pragma once

// The record that stays on the device: sound switches, automatic sign-in, the consent answers and
// the other apps of the studio already opened from the game.
//
// Merge rules (own vs incoming): the three sound switches and m_bGPSAutoAuthenticate take the
// incoming value; m_bIsGDPRShown and m_bIsGDPRAccepted are not merged (own kept);
// m_crossPromoClicked is the union, own order first. Merge never reports progress.

#include <string>
#include <vector>

#include "save/BaseSaveData.h"

class LocalSaveData : public BaseSaveData {
public:
    static constexpr int c_nMaxCrossPromo = 1024;

    bool m_bSFXOn = true;
    bool m_bMusicOn = true;
    bool m_bSoundsOn = true;                      // master switch
    bool m_bGPSAutoAuthenticate = true;           // sign in to the games service at start
    bool m_bIsGDPRShown = false;                  // the in-game consent window has been answered
    bool m_bIsGDPRAccepted = false;               // the player accepted in it
    std::vector<std::string> m_crossPromoClicked; // studio apps opened from the game, first opening order

    bool Merge(const BaseSaveData& data) override;
    void InitializeData() override {}
    // Takes every stored value as it is.
    void Load(const BaseSaveData& stored) override;
    std::string FindOversizedList() const override;

    // Appends the identifier unless present (ordinal comparison). Schedules nothing.
    void SetCrossPromoClicked(const std::string& bundleID);
    bool GetCrossPromoClicked(const std::string& bundleID) const;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_bSFXOn", m_bSFXOn);
        f("m_bMusicOn", m_bMusicOn);
        f("m_bSoundsOn", m_bSoundsOn);
        f("m_bGPSAutoAuthenticate", m_bGPSAutoAuthenticate);
        f("m_bIsGDPRShown", m_bIsGDPRShown);
        f("m_bIsGDPRAccepted", m_bIsGDPRAccepted);
        f("m_crossPromoClicked", m_crossPromoClicked);
    }
};
