#pragma once

// Which ring a press takes: the formation whose outer ring edge is nearest the press (and closer
// than c_fMaximumDistance screen pixels), then, in it, the ring whose radius is nearest the press's
// distance from the centre. The board picks by these; the autoplayer and the level tools aim their
// presses by the same answers.

#include <array>
#include <limits>

#include "engine/Math.h"

class PickRules {
public:
    static constexpr int c_nSlotCount = 4;
    // Screen pixels: a press farther than this from every formation's outer edge takes nothing.
    static constexpr float c_fMaximumDistance = 496.80002f;

    // One formation as a press sees it.
    struct Target {
        engine::Vec2 centre;                                         // screen pixels
        float fOuterRadius = std::numeric_limits<float>::infinity(); // formation canvas units
        bool bPickable = false; // it has rings (a formation without any takes no press)
    };
    struct FormationPick {
        int nIndex = -1;   // -1: no formation
        float fLen = 0.0f; // the press's distance from its centre, formation canvas units
    };

    // p: the press, screen pixels; fRatio: screen pixels per formation canvas unit; targetAt(i)
    // gives formation i of nCount. Strictly nearer wins, so a tie keeps the earlier formation.
    template <class TargetAt>
    static FormationPick PickFormation(engine::Vec2 p, int nCount, float fRatio, TargetAt&& targetAt)
    {
        FormationPick pick;
        float best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < nCount; ++i) {
            const Target target = targetAt(i);
            if (!target.bPickable) continue;
            float fLen = 0.0f;
            const float dist = EdgeDistance(p, target, fRatio, fLen);
            if (dist < c_fMaximumDistance && dist < best) {
                pick.nIndex = i;
                pick.fLen = fLen;
                best = dist;
            }
        }
        return pick;
    }

    // Screen pixels from p to the formation's outer edge on the line from its centre through p;
    // fLen gets the press's distance from the centre in formation canvas units.
    static float EdgeDistance(engine::Vec2 p, const Target& target, float fRatio, float& fLen);

    // The shown slot whose radius (formation canvas units) is nearest fLen; a tie keeps the outer
    // slot; -1 when no slot is shown.
    static int PickSlot(float fLen, const std::array<float, c_nSlotCount>& radii,
                        const std::array<bool, c_nSlotCount>& shown);
};
