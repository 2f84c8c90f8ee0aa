#pragma once

// A timeline of tweens and callbacks that plays as one tween:
//
//     Sequence seq = Tweens::NewSequence();
//     seq.Append(Tweens::Scale(star, 1.3f, 0.2f))
//        .Join(Tweens::Fade(*glow, 1.0f, 0.2f))      // starts with the Scale
//        .AppendInterval(0.5f)
//        .AppendCallback([this] { OnShown(); })
//        .SetLoops(-1);
//
// Building: a tween given to a sequence is owned by it from then on and no longer runs on its own;
// it must not have started yet (created this frame, before any update), and must not already
// belong to a sequence. A sequence takes new steps only until it starts; one placed inside
// another sequence takes none. A tween's place on the timeline covers its delay and all its loops
// (endless loops inside a sequence play once, with a warning). Misuse is logged and ignored.
//
// Playing: the timeline starts counting at the sequence's first update (after its own delay). Each
// tween reads its start value when the timeline reaches it, as it would on its own. Steps that start
// at the same time run in the order they were added; callbacks fire when the playhead passes them.
// Loops: Restart puts every tween back to the start value it read (latest first) and plays again;
// Yoyo plays the timeline backwards (callbacks fire again as it passes them); Incremental plays
// again from where the tweens ended, each reading its start anew. A sequence of length 0 plays once
// whatever its loops.
//
// Targets: a sequence counts as targeting everything its tweens target: killing or completing by
// target ends the whole sequence, and a destroyed target drops the whole sequence silently.

#include <functional>

#include "engine/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenRef ref) : Tween(ref) {}

    // --- Building (chainable) ----------------------------------------------------------------
    // At the end of the timeline.
    Sequence Append(Tween tween) const;
    // At the start of the tween added last (by Append, Join, Insert or Prepend); at 0 if none.
    Sequence Join(Tween tween) const;
    // At `seconds` from the start of the timeline (negative reads as 0).
    Sequence Insert(float seconds, Tween tween) const;
    // At the start, pushing everything else later by its length.
    Sequence Prepend(Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float seconds, std::function<void()> callback) const;

    // --- Settings (chainable; as on Tween) ------------------------------------------------------
    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int count, LoopType type = LoopType::Restart) const;
    Sequence SetUnscaledTime(bool unscaled = true) const;
    Sequence SetId(std::int64_t id) const;
    Sequence SetId(std::string_view name) const;
    Sequence SetLink(const Object& owner) const;
    Sequence OnComplete(std::function<void()> callback) const;
    Sequence OnUpdate(std::function<void()> callback) const;
    Sequence OnKill(std::function<void()> callback) const;

    // A timeline has no value of its own to ease, offset or start from.
    Tween SetEase(Ease) const = delete;
    Tween SetEase(Ease, float) const = delete;
    Tween SetEase(Ease, float, float) const = delete;
    Tween SetRelative(bool) const = delete;
    Tween SetFrom(float) const = delete;
    Tween SetFrom(Vec2) const = delete;
    Tween SetFrom(Vec3) const = delete;
};

} // namespace engine
