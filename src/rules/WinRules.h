#pragma once

// When formations lock, connections fill and the level is won. A formation locks when every ring
// it shows rests on a valid rotation (and may be told so again while locked); a connection fills
// when both its formations are locked and empties when either unlocks; the level is won when a
// fill arrives while every formation is locked, and a board without formations is never won.

class WinRules {
public:
    // bEveryShownRingSnapped over the formation's shown slots: isSnapped(i) for i in 0..nSlots-1,
    // with isShown(i) telling which count.
    template <class IsShown, class IsSnapped>
    static bool IsFormationLocked(int nSlots, IsShown&& isShown, IsSnapped&& isSnapped)
    {
        for (int i = 0; i < nSlots; ++i)
            if (isShown(i) && !isSnapped(i)) return false;
        return true;
    }

    // Told that a formation locked: a connection not yet made fills when both ends are locked.
    static bool FillsOnLock(bool bMade, bool bLeftLocked, bool bRightLocked)
    {
        return !bMade && bLeftLocked && bRightLocked;
    }
    // Told that a formation unlocked: a made connection empties unless both ends are still locked.
    static bool EmptiesOnUnlock(bool bMade, bool bLeftLocked, bool bRightLocked)
    {
        return bMade && !(bLeftLocked && bRightLocked);
    }

    // A fill arrived: won when there is a formation and isLocked(i) for every i.
    template <class IsLocked> static bool IsWon(int nFormations, IsLocked&& isLocked)
    {
        if (nFormations <= 0) return false;
        for (int i = 0; i < nFormations; ++i)
            if (!isLocked(i)) return false;
        return true;
    }
};
