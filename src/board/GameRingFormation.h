#pragma once

#include <array>
#include <cstdint>

#include "board/GameRing.h"
#include "board/GameRingContainer.h"
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tuple.h"
#include "engine/WorldLocal.h"
#include "rules/PickRules.h"
#include "rules/TurnRules.h"

namespace engine {
class GameObject;
}
class GameStar;
class HintRing;
class RippleAnim;
class SerializedTileGroup;

// One node of the board: up to four concentric ring slots with a star at the centre, the win
// ripples and a hint ring per slot. It builds its rings from a level's formation record, hands a
// press to the ring whose radius is nearest, passes every turn of a dragged ring on to the rings
// that ring's type moves (its own here, the other formations' through the board-wide notices), and
// locks when every ring it shows rests on a solved rotation.
class GameRingFormation : public engine::Component {
public:
    // The argument record of the board-wide notices: first = the formation the turn comes from,
    // second = the angle in degrees. A listener may change `second` in place.
    using FormationArgs = Tuple<engine::WeakRef<GameRingFormation>, float>;
    using RingArgs = GameRingContainer::RingArgs;

    enum eRingFormationState : std::uint8_t {
        eIdle = 0,
        eLockedAllButRotating = 1, // declared; never entered
        eLocked = 2,
    };

    static constexpr int c_nSlotCount = PickRules::c_nSlotCount;

    // --- Links set on the formation template ------------------------------------------------
    // The ring slots, outermost (slot 0) to innermost (slot 3), and the hint ring of each slot.
    std::array<engine::WeakRef<GameRingContainer>, c_nSlotCount> m_gameRings;
    std::array<engine::WeakRef<HintRing>, c_nSlotCount> m_hintRings;
    engine::WeakRef<GameStar> m_star;
    engine::WeakRef<RippleAnim> m_rippleAnim;

    int m_selectedRing = -1; // slot taking the current press; -1 for none
    eRingFormationState m_state = eIdle;
    bool m_bNoRingFormation = false; // the formation has no ring at all
    FormationArgs m_args;            // (this, 0), made on creation; reused for every notice

    // --- Board-wide notices (the live board points them at itself) ---------------------------
    // One of each per world: a formation raises those of its own world (In(GetWorld())).
    // A formation locks (true) or unlocks (false); may be raised again while already locked.
    static inline engine::WorldLocal<engine::Callback<bool>> s_onFormationLocked;
    // A type-bound ring turns / is released: rings of that type elsewhere turn / settle with it.
    static inline engine::WorldLocal<engine::Callback<FormationArgs&, GameRing::eRingTypes>>
        s_rotateAllRingsType;
    static inline engine::WorldLocal<engine::Callback<FormationArgs&, GameRing::eRingTypes>>
        s_snapAllRingsType;
    // A board-wide ring turns / is released: rings of every type but the given one elsewhere turn /
    // settle with it (eRingTypeTotal: every ring).
    static inline engine::WorldLocal<engine::Callback<FormationArgs&, GameRing::eRingTypes>> s_rotateAllRings;
    static inline engine::WorldLocal<engine::Callback<FormationArgs&, GameRing::eRingTypes>> s_snapAllRings;
    // A drag ended on the ring of slot `int` (0..3) of this formation.
    static inline engine::WorldLocal<engine::Callback<GameRingFormation&, int>> s_onRegisterMove;
    // The fraction k of its turn that an eRingRotateFormationDifferent ring passes to the other
    // rings of its formation; the factory fills it from the look-up asset.
    static inline engine::WorldLocal<float> s_greenRingRotationInfluence{0.5f};

    // --- Building ------------------------------------------------------------------------------
    // Builds the formation for play from its record (position, rings, hint rings, ripples, star).
    void LoadLevel(const SerializedTileGroup& tileGroup);
    // Editor: places the formation and shows exactly the slots whose tiles exist, without rings.
    void LoadFromTemplate(const SerializedTileGroup& tileGroup);
    // Editor: every slot's ring gets a cut at fRotation degrees.
    void CreateCut(float fRotation);

    // The anchored position (what the editor stores as the centre), board canvas units.
    engine::Vec2 GetPosition() const;
    // The world position in screen pixels, for picking.
    engine::Vec2 GetActualPos() const;

    // --- Input from the board -----------------------------------------------------------------
    // fLen: the press's distance from the centre in the formation's canvas units. Picks the shown
    // slot whose radius is nearest (ties keep the outer slot) and presses it; false when nothing
    // is shown or nForcedSelection (a slot, or -1 for any) is not the nearest.
    bool OnPointerDown(float fLen, int nForcedSelection);
    // The shown slot whose radius is nearest fLen (ties keep the outer slot), or -1.
    int PickSlot(float fLen) const;
    // The radius of the first shown slot, or +infinity when none is shown.
    float GetMaxInputSize() const;
    void OnPointerUp();

    // --- Callbacks handed to each container ----------------------------------------------------
    void OnRingRotating(RingArgs& args);
    void OnRingRotationFinished(RingArgs& args);
    void OnSnap();
    void RegisterMove(GameRingContainer& cont);

    // --- Turns passed on from another formation by the board ----------------------------------
    // Every shown ring here that `reach` of a turn by a ring of type `type` takes turns by fAngle
    // degrees (bRelease: the correcting turn of a release, after which it settles). The four
    // calls below are this one with the reach of their notice.
    void TakeBoardTurn(float fAngle, GameRing::eRingTypes type, TurnRules::Reach reach, bool bRelease);
    void RotateAllRingsOfType(float fAngle, GameRing::eRingTypes type);
    void SnapAllRingsOfType(float fAngle, GameRing::eRingTypes type);
    void RotateAllRings(float fAngle, GameRing::eRingTypes type);
    void SnapAllRings(float fAngle, GameRing::eRingTypes type);

    bool IsFormationLocked() const { return m_state == eLocked; }

    // The star's lit / unlit state, as a connection of this formation is made / unmade.
    void GoToConnectionMade();
    void GoToNoConnection();

    // Shows the hint of slot nRingNo (0..3): the ring picture hides and its hint ring sweeps from
    // fStartRot to fEndRot (degrees); bClockwise is the hint move's counter-clockwise flag, passed
    // through unchanged.
    void OnActivateHintFor(int nRingNo, float fStartRot, float fEndRot, bool bClockwise);
    void OnDeactivateHint(int nRingNo);
    void StartWinAnim(float fDelay);
    // The star fades with the arguments; every ring fades over half the transition, InOutSine.
    void FadeOut(float duration, engine::Ease ease, bool instantenous);

    // --- Editor aids --------------------------------------------------------------------------
    void OnEditorSelected();
    void OnEditorDeselected();
    // `obj` is one of the slots or one of their ring pictures.
    bool IsSelected(const engine::GameObject* obj) const;

    // The container of slot i (0..3) while it lives, else nullptr.
    GameRingContainer* GetRingContainer(int i) const;
    // The slot exists and is shown.
    bool IsSlotShown(int i) const;

protected:
    void Awake() override;

private:
    void Lock();
    void Unlock();
    // Passes a turn of one of this formation's rings on: to its partners here, then through the
    // board-wide notices to the other formations. Writes pass.fOwn back into args.
    void PassOn(RingArgs& args, const TurnRules::Pass& pass, bool bRelease);
    // Whether `reach` of a turn by a ring of type `dragged` takes the ring picture `ring`.
    static bool IsReached(TurnRules::Reach reach, GameRing::eRingTypes dragged, const GameRing* ring);
    // Calls `action(container)` for each shown slot but `except`'s, in slot order.
    template <class Action> void ForEachOtherShown(const GameRing* except, Action&& action);
};
