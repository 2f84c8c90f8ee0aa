#pragma once

// The flags of one level of a package in the player's progress.
class Levels {
public:
    bool m_bHintCollected = false; // the hint reward of this level has been received
    // A won-flag kept as a float: exactly 1.0 once the level has been won, 0.0 before. No time.
    float m_fCompletionTime = 0.0f;

    // Hint flag: own OR incoming; won-flag: the larger of the two.
    void Merge(const Levels& data);

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_bHintCollected", m_bHintCollected);
        f("m_fCompletionTime", m_fCompletionTime);
    }
};
