/*
 * Plays tweens and sequences from a pool of reused slots. The Create functions take a slot and
 * store the request; Update then adds the frame's seconds to top-level records that are not paused
 * and passes the total to Goto, which captures the start value when first needed, works out the
 * loop and writes to the target. Sequences drive their steps through the same Goto. Ending has two
 * stages: Finish marks records dead at once, and Collect frees them when the outermost BusyScope
 * closes. Code that runs a callback therefore has to check the generation before it goes on.
 */
#include "engine/TweenManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TweenRecord.h"

namespace engine {

namespace {

// A slot number splits into block and place: 130 lies in block 130 >> 6 = 2 at place 130 & 63 = 2.
constexpr std::uint32_t kBlockShift = 6;
constexpr std::uint32_t kBlockSize = 1u << kBlockShift;
constexpr std::uint32_t kNoRecord = TweenRecord::kNoRecord;
// A sequence far shorter than a frame would otherwise replay every loop it skipped in one update.
constexpr int kMostLoopsPerUpdate = 64;

struct LiveManager {
    std::uint32_t serial;
    TweenManager* manager;
};

// Managers alive now, so a handle outliving its world reads as inactive. Main thread only.
std::vector<LiveManager>& LiveManagers()
{
    static std::vector<LiveManager> managers;
    return managers;
}

std::uint32_t NextSerial()
{
    // Serials count up and are not handed back, so a handle to a destroyed manager does not match
    // a later one, short of the counter wrapping.
    static std::uint32_t serial = 0;
    if (++serial == 0) serial = 1; // 0 names no manager
    return serial;
}

float& Axis(Vec3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Degrees from `from` to `to` the short way round, in (-180, 180]: a half turn goes counter-clockwise.
float ShortestTurn(float from, float to)
{
    // fmod keeps the sign of the difference, so one correction is enough: from 350 to 10 gives
    // -340, which becomes 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f)
        turn -= 360.0f;
    else if (turn <= -180.0f)
        turn += 360.0f;
    return turn;
}

// The ends come out exactly, whatever rounding the difference picked up.
Vec3 Blend(Vec3 from, Vec3 to, float progress)
{
    if (progress == 0.0f) return from;
    if (progress == 1.0f) return to;
    return from + (to - from) * progress;
}

// The value of a tween in loop `loop` at normalised time `t` of that loop.
Vec3 ValueAt(const TweenRecord& record, std::int64_t loop, float t)
{
    // Yoyo mirrors time on odd loops before the ease is applied, so the way back retraces the same
    // curve.
    const bool backwards = record.loopType == LoopType::Yoyo && loop % 2 != 0;
    const float progress = Evaluate(record.ease, backwards ? 1.0f - t : t, record.overshoot, record.period);
    // A punch has no end value of its own: `given` is the size of the swing, added to the start in
    // proportion to the curve.
    if (record.punch) {
        const float swing = PunchCurve(progress, record.vibrato, record.elasticity);
        return swing == 0.0f ? record.start : record.start + record.given * swing;
    }
    if (record.loopType == LoopType::Incremental && loop > 0) {
        // From 0 to 10, loop 2 runs from 20 to 30. Both ends come from the loop number and not
        // from a running sum, so rounding does not pile up.
        const Vec3 change = record.end - record.start;
        const float k = static_cast<float>(loop);
        return Blend(record.start + change * k, record.start + change * (k + 1.0f), progress);
    }
    return Blend(record.start, record.end, progress);
}

void ReadTransform(const RectTransform& transform, TweenProperty property, Vec3& value)
{
    switch (property) {
    case TweenProperty::AnchoredPosition:
        value = Vec3(transform.GetAnchoredPosition(), 0.0f);
        break;
    case TweenProperty::LocalPosition:
        value = transform.GetLocalPosition();
        break;
    case TweenProperty::WorldPosition:
        value = transform.GetPosition();
        break;
    case TweenProperty::LocalScale:
        value = transform.GetLocalScale();
        break;
    case TweenProperty::LocalRotation:
        value = {transform.GetLocalRotation(), 0.0f, 0.0f};
        break;
    }
}

void WriteTransform(RectTransform& transform, TweenProperty property, Vec3 value)
{
    switch (property) {
    case TweenProperty::AnchoredPosition:
        transform.SetAnchoredPosition(value.XY());
        break;
    case TweenProperty::LocalPosition:
        transform.SetLocalPosition(value);
        break;
    case TweenProperty::WorldPosition:
        transform.SetPosition(value);
        break;
    case TweenProperty::LocalScale:
        transform.SetLocalScale(value);
        break;
    case TweenProperty::LocalRotation:
        transform.SetLocalRotation(value.x);
        break;
    }
}

Object* FindObject(ObjectId id)
{
    return ObjectRegistry::Global().Find(id);
}

} // namespace

// Blocks are held by pointer and stay put when the pool grows, so a TweenRecord& remains valid
// across a callback that creates tweens.
struct TweenManager::Block {
    std::array<TweenRecord, kBlockSize> records;
};

// Records are freed by the outermost scope alone, so one that is retired while callbacks run keeps
// its contents until the code playing it has returned.
TweenManager::BusyScope::~BusyScope()
{
    if (--m_manager.m_nBusy == 0) m_manager.Collect();
}

TweenManager::TweenManager() : m_nSerial(NextSerial())
{
    LiveManagers().push_back({m_nSerial, this});
}

TweenManager::~TweenManager()
{
    // Handles go dark first, so code torn down with the records below finds no manager.
    std::erase_if(LiveManagers(), [this](const LiveManager& live) { return live.manager == this; });
}

// --- Pool ---------------------------------------------------------------------------------------

TweenRecord& TweenManager::At(std::uint32_t index) const
{
    return m_blocks[index >> kBlockShift]->records[index & (kBlockSize - 1)];
}

TweenRecord* TweenManager::Live(std::uint32_t index, std::uint32_t generation) const
{
    // The index may come from an old handle, so it is checked before At, which does no check
    // itself. Retire changes the generation, so a handle to an ended tween no longer matches its
    // slot.
    if (index >= m_nRecords) return nullptr;
    TweenRecord& record = At(index);
    return record.generation == generation && record.state == TweenState::Alive ? &record : nullptr;
}

bool TweenManager::IsAlive(std::uint32_t index, std::uint32_t generation) const
{
    return Live(index, generation) != nullptr;
}

TweenRef TweenManager::RefOf(std::uint32_t index) const
{
    return {m_nSerial, index, At(index).generation};
}

TweenManager* TweenManager::FromSerial(std::uint32_t serial)
{
    if (serial == 0) return nullptr;
    for (const LiveManager& live : LiveManagers())
        if (live.serial == serial) return live.manager;
    return nullptr;
}

TweenRecord* TweenManager::Lookup(TweenRef ref)
{
    TweenManager* manager = FromSerial(ref.manager);
    return manager ? manager->Live(ref.index, ref.generation) : nullptr;
}

std::uint32_t TweenManager::RootOf(std::uint32_t index) const
{
    // The walk ends because the chain cannot close: AddStep refuses an owned sequence as owner, a
    // child that has a parent, and the sequence itself.
    while (At(index).parent != kNoRecord)
        index = At(index).parent;
    return index;
}

void TweenManager::Grow()
{
    const std::uint32_t first = m_nRecords;
    m_blocks.push_back(std::make_unique<Block>());
    m_nRecords = first + kBlockSize;
    // Every list a frame may push to holds the whole pool, so pushing never allocates.
    m_free.reserve(m_nRecords);
    m_pendingFree.reserve(m_nRecords);
    if (m_running.capacity() < m_nRecords) m_running.reserve(m_nRecords);
    for (std::uint32_t index = m_nRecords; index-- > first;)
        m_free.push_back(index); // low slots first
}

void TweenManager::Reserve(std::size_t count)
{
    while (m_nRecords < count)
        Grow();
}

std::uint32_t TweenManager::Allocate()
{
    if (m_free.empty()) Grow();
    const std::uint32_t index = m_free.back();
    m_free.pop_back();
    TweenRecord& record = At(index);
    record.state = TweenState::Alive;
    m_running.push_back({index, record.generation});
    return index;
}

void TweenManager::Collect()
{
    // Freeing a record destroys what its callbacks captured, which may call back in here.
    ++m_nBusy;
    // The raised busy count keeps a nested BusyScope from starting Collect again. The size is read
    // on each turn because a destructor may retire more records, which this same loop then frees.
    for (std::size_t i = 0; i < m_pendingFree.size(); ++i) {
        const std::uint32_t index = m_pendingFree[i];
        // Reset comes first: were the slot already on the free list, a destructor that creates a
        // tween could be given the record being cleared.
        At(index).Reset();
        m_free.push_back(index);
    }
    m_pendingFree.clear();
    --m_nBusy;
}

// --- Frame --------------------------------------------------------------------------------------

void TweenManager::Update(float scaledSeconds, float realSeconds)
{
    // A negative, infinite or NaN step counts as 0. The pass still runs, so a tween without a
    // delay can capture its start even then.
    const double scaled = std::isfinite(scaledSeconds) && scaledSeconds > 0.0f ? scaledSeconds : 0.0;
    const double real = std::isfinite(realSeconds) && realSeconds > 0.0f ? realSeconds : 0.0;
    {
        BusyScope busy(*this);
        // Only the tweens present when the pass began: new ones are appended, so those created by
        // callbacks meanwhile wait for the next pass.
        const std::size_t count = m_running.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied, because a callback may append to the list and move its storage.
            const RunEntry entry = m_running[i];
            TweenRecord* record = Live(entry.index, entry.generation);
            if (!record || record->IsOwned()) continue;
            if (!TargetsAlive(*record)) {
                Finish(entry.index, false);
                continue;
            }
            // Set even for a paused tween: after its first pass it can no longer join a sequence
            // or, if it is one, take new steps.
            record->ticked = true;
            if (record->paused) continue;
            record->elapsed += record->unscaled ? real : scaled;
            // False means the record ended during the call, so nothing more is done with it. One
            // that has reached its end is still alive here and gets its OnKill from Finish.
            if (Goto(entry.index, record->elapsed) && record->phase == TweenPhase::After)
                Finish(entry.index, true);
        }
    }
    // Pruned after the pass, because callbacks may be walking the list by index during it. An
    // owned entry can go for good, since its sequence plays it from now on.
    std::erase_if(m_running, [this](const RunEntry& entry) {
        const TweenRecord* record = Live(entry.index, entry.generation);
        return !record || record->IsOwned();
    });
}

// --- Creation -----------------------------------------------------------------------------------

Tween TweenManager::CreateTransform(GameObject& target, TweenProperty property, Vec3 endValue, float duration,
                                    std::uint8_t axes)
{
    // Stores the request without touching the target. Capture reads the start value once the delay
    // is over, so a delayed tween starts from wherever earlier ones left the object.
    const std::uint32_t index = Allocate();
    TweenRecord& record = At(index);
    record.channel = TweenChannel::Transform;
    record.property = property;
    record.target = target.GetId();
    record.given = endValue;
    record.duration = ClampSeconds(duration);
    // Bits outside the three axes are dropped, and a mask that names no axis means all of them.
    record.axes =
        (axes & kTweenAxesAll) != 0 ? static_cast<std::uint8_t>(axes & kTweenAxesAll) : kTweenAxesAll;
    return Tween(RefOf(index));
}

Tween TweenManager::CreatePunch(GameObject& target, TweenProperty property, Vec3 punch, float duration,
                                int vibrato, float elasticity)
{
    const std::uint32_t index = Allocate();
    TweenRecord& record = At(index);
    record.channel = TweenChannel::Transform;
    record.property = property;
    record.target = target.GetId();
    record.punch = true;
    record.given = punch;
    record.duration = ClampSeconds(duration);
    // PunchCurve gets a vibrato of at least 1 and an elasticity in 0..1; an infinite or NaN
    // elasticity becomes 0.
    record.vibrato = std::max(1, vibrato);
    record.elasticity = std::isfinite(elasticity) ? Clamp01(elasticity) : 0.0f;
    return Tween(RefOf(index));
}

Tween TweenManager::CreateProperty(Object& target, FloatGetter getter, FloatSetter setter, float endValue,
                                   float duration)
{
    const std::uint32_t index = Allocate();
    TweenRecord& record = At(index);
    record.channel = TweenChannel::Property;
    record.target = target.GetId();
    record.getFloat = getter;
    record.setFloat = setter;
    record.given = {endValue, 0.0f, 0.0f};
    record.duration = ClampSeconds(duration);
    return Tween(RefOf(index));
}

Tween TweenManager::CreateCustom(ObjectId target, std::function<Vec3()> getter,
                                 std::function<void(Vec3)> setter, Vec3 endValue, float duration)
{
    const std::uint32_t index = Allocate();
    TweenRecord& record = At(index);
    record.channel = TweenChannel::Custom;
    // A null target is allowed: the tween is then not tied to the life of an object unless SetLink
    // adds one.
    record.target = target;
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    record.given = endValue;
    record.duration = ClampSeconds(duration);
    return Tween(RefOf(index));
}

Tween TweenManager::CreateVirtual(float from, float to, float duration, std::function<void(float)> onValue)
{
    std::function<void(Vec3)> setter;
    // Wrapped only when set: a lambda around an empty function would count as a setter and throw
    // when called.
    if (onValue) setter = [onValue = std::move(onValue)](Vec3 value) { onValue(value.x); };
    Tween tween = CreateCustom({}, {}, std::move(setter), {to, 0.0f, 0.0f}, duration);
    // There is no getter here, so the start has to be given; Read would yield 0.
    return tween.SetFrom(from);
}

Tween TweenManager::CreateDelayedCall(float seconds, std::function<void()> call)
{
    const std::uint32_t index = Allocate();
    TweenRecord& record = At(index);
    record.channel = TweenChannel::None;
    // The wait is stored as the delay and the call as OnComplete, so a later SetDelay or
    // OnComplete on the handle replaces them.
    record.delay = ClampSeconds(seconds);
    record.onComplete = MakeTweenCallback(std::move(call));
    return Tween(RefOf(index));
}

Sequence TweenManager::CreateSequence()
{
    const std::uint32_t index = Allocate();
    At(index).channel = TweenChannel::Sequence;
    return Sequence(RefOf(index));
}

// --- Building sequences ---------------------------------------------------------------------------

void TweenManager::AddStep(TweenRef sequence, Placement placement, float seconds, TweenRef child,
                           std::function<void()> callback)
{
    TweenRecord* owner = Live(sequence.index, sequence.generation);
    if (!owner || !owner->IsSequence()) return;
    // Steps are fixed from the first pass on, since PlayTimeline walks the list while callbacks
    // run. A nested sequence is closed as well, because its span already went into the parent's
    // length.
    if (owner->ticked || owner->phase != TweenPhase::Before || owner->IsOwned()) {
        Log::Error("A sequence takes new steps only before it starts and while it is not inside another "
                   "sequence; step ignored");
        return;
    }
    SequenceStep step;
    double span = 0.0;
    const bool isTween = !callback;
    if (isTween) {
        // Records refer to each other by bare slot numbers, which have meaning within one pool
        // only, so the child must belong to this manager.
        TweenRecord* record = child.manager == m_nSerial ? Live(child.index, child.generation) : nullptr;
        if (!record) {
            Log::Warning(child.IsNull() || child.manager == m_nSerial
                             ? "A tween that is empty or has ended was given to a sequence; ignored"
                             : "A tween of another world was given to a sequence; ignored");
            return;
        }
        if (record == owner) {
            Log::Error("A sequence cannot contain itself; ignored");
            return;
        }
        if (record->IsOwned()) {
            Log::Error("A tween already belongs to a sequence; ignored");
            return;
        }
        if (record->ticked || record->phase != TweenPhase::Before) {
            Log::Error("A tween that has started cannot join a sequence; ignored");
            return;
        }
        // An endless child has no finite span after which the next step could start, so it is cut
        // to one loop before Span is read.
        if (record->loops < 0) {
            Log::Warning("An endless tween inside a sequence plays its loop once");
            record->loops = 1;
        }
        record->parent = sequence.index;
        step.child = child.index;
        span = record->Span();
    } else {
        step.callback = MakeTweenCallback(std::move(callback));
    }

    auto& steps = owner->steps;
    // Prepending moves the other steps back: with a 0.2 s tween, steps at 0 and 0.5 go to 0.2 and
    // 0.7. A callback has a span of 0, so it shifts nothing and just goes to the front of the
    // list.
    if (placement == Placement::Prepend) {
        for (SequenceStep& later : steps)
            later.at += span;
        owner->length += span;
        owner->lastStart += span;
        step.at = 0.0;
        steps.insert(steps.begin(), std::move(step));
        if (isTween) owner->lastStart = 0.0;
        return;
    }
    switch (placement) {
    case Placement::Append:
        step.at = owner->length;
        break;
    case Placement::Join:
        step.at = owner->lastStart;
        break;
    default:
        step.at = ClampSeconds(seconds);
        break;
    }
    const double at = step.at;
    // upper_bound puts the step behind those with the same time, so steps appended or joined at
    // one time play forward in the order they were added.
    const auto where =
        std::upper_bound(steps.begin(), steps.end(), at,
                         [](double time, const SequenceStep& other) { return time < other.at; });
    steps.insert(where, std::move(step));
    // With a length of 1.0, a tween placed at 0.5 leaves the length alone if it lasts 0.3 and
    // extends it to 1.3 if it lasts 0.8.
    owner->length = std::max(owner->length, at + span);
    // Callbacks do not count, so a Join after one still lines up with the tween added before it.
    if (isTween) owner->lastStart = at;
}

void TweenManager::AddInterval(TweenRef sequence, float seconds, bool prepend)
{
    TweenRecord* owner = Live(sequence.index, sequence.generation);
    if (!owner || !owner->IsSequence()) return;
    if (owner->ticked || owner->phase != TweenPhase::Before || owner->IsOwned()) {
        Log::Error("A sequence takes new steps only before it starts and while it is not inside another "
                   "sequence; interval ignored");
        return;
    }
    // A gap needs no step of its own. At the end it just raises the length, where the next Append
    // starts; at the front it shifts the steps already there.
    const double length = ClampSeconds(seconds);
    if (prepend) {
        for (SequenceStep& step : owner->steps)
            step.at += length;
        owner->lastStart += length;
    }
    owner->length += length;
}

// --- Playing ------------------------------------------------------------------------------------

bool TweenManager::Call(std::uint32_t index, std::uint32_t generation, const TweenCallback& callback)
{
    if (callback) {
        const TweenCallback pinned = callback; // the callback may replace itself
        (*pinned)();
    }
    // False tells the caller that the tween has ended, so it has to return without using the
    // record further.
    return IsAlive(index, generation);
}

bool TweenManager::Goto(std::uint32_t index, double position)
{
    // The position is in seconds from the record's own beginning, delay included; inside a
    // sequence it may be negative or run backwards. False means the tween has ended and the caller
    // must stop.
    return At(index).IsSequence() ? GotoSequence(index, position) : GotoTween(index, position);
}

bool TweenManager::GotoTween(std::uint32_t index, double position)
{
    TweenRecord& record = At(index);
    const std::uint32_t generation = record.generation;
    const double delay = record.delay;
    if (position < delay) {
        // Only a sequence playing backwards or restarting brings a tween back before its start.
        const bool rewind = record.phase != TweenPhase::Before && record.captured;
        record.phase = TweenPhase::Before;
        // Puts the start value back without calling OnUpdate. A tween that has not captured yet
        // has written nothing that needs undoing.
        return !rewind || Apply(index, record.start);
    }
    if (!record.captured) {
        if (!Capture(record)) {
            DropSilently(index);
            return false;
        }
        // A custom getter runs outside code, which may have ended the tween.
        if (!IsAlive(index, generation)) return false;
    }
    const double duration = record.duration;
    const double played = position - delay;
    const bool endless = record.loops < 0;
    // With a duration of 0.5 and 3 loops the end is reached at 1.5 s. A duration of 0 ends at
    // once, even when endless, which also keeps the divisions below away from zero.
    if (duration <= 0.0 || (!endless && played >= duration * record.loops)) {
        // A sequence keeps calling this for children it has passed. They must not write again, or
        // they would overwrite what a later step does to the same target.
        if (record.phase == TweenPhase::After) return true;
        record.phase = TweenPhase::After;
        // The last loop need not finish on the end value: two Yoyo loops finish in loop 1, which
        // is mirrored and so arrives back at the beginning of the curve.
        const std::int64_t last = endless ? 0 : record.loops - 1;
        if (!Apply(index, ValueAt(record, last, 1.0f))) return false;
        if (!Call(index, generation, record.onUpdate)) return false;
        return Call(index, generation, record.onComplete);
    }
    // With 1.2 s played and a duration of 0.5, loop is floor(2.4) = 2 and t is (1.2 - 1.0) / 0.5 =
    // 0.4. The limit below catches a quotient that rounding lifted to the loop count.
    std::int64_t loop = static_cast<std::int64_t>(std::floor(played / duration));
    if (!endless) loop = std::min<std::int64_t>(loop, record.loops - 1);
    loop = std::max<std::int64_t>(loop, 0);
    const float t = Clamp01(static_cast<float>((played - static_cast<double>(loop) * duration) / duration));
    record.phase = TweenPhase::Active;
    if (!Apply(index, ValueAt(record, loop, t))) return false;
    return Call(index, generation, record.onUpdate);
}

bool TweenManager::GotoSequence(std::uint32_t index, double position)
{
    TweenRecord& record = At(index);
    const std::uint32_t generation = record.generation;
    const double played = position - record.delay;
    if (played < 0.0) {
        // Only a parent playing backwards brings a sequence back before its start.
        if (record.phase == TweenPhase::Before) return true;
        record.phase = TweenPhase::Before;
        record.loop = 0;
        // Steps lie at 0 or later, so -1 is before them all: children that had started put their
        // start values back, latest first, and callbacks already passed are called again.
        return PlayTimeline(index, -1.0, false);
    }
    const double length = record.length;
    const bool endless = record.loops < 0;
    bool finished = false;
    std::int64_t loop = 0;
    double legPosition = 0.0;
    // A zero length cannot be divided by, so such a sequence plays its steps once and finishes,
    // whatever its loop count.
    if (length <= 0.0) {
        finished = true;
    } else if (!endless && played >= length * record.loops) {
        finished = true;
        loop = record.loops - 1;
        legPosition = length;
    } else {
        // With a length of 2 and 5 s played, this is loop 2, 1 s in.
        loop = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(played / length)));
        legPosition = std::clamp(played - static_cast<double>(loop) * length, 0.0, length);
    }
    if (finished && record.phase == TweenPhase::After) return true;
    if (record.phase == TweenPhase::Before) {
        record.loop = 0;
        record.playhead = 0.0;
    }
    record.phase = TweenPhase::Active;

    int crossed = 0;
    // Loops passed within one update are played to their end one by one, so their callbacks run.
    // After 64 the count jumps: going from 0 to 1000, loops 0 to 63 play, then the loop is set to
    // 999 and StartNextLoop makes it 1000.
    while (record.loop < loop) {
        if (!PlayLeg(index, record.loop, length)) return false;
        if (++crossed >= kMostLoopsPerUpdate) record.loop = loop - 1;
        if (!StartNextLoop(index)) return false;
    }
    if (record.loop > loop) record.loop = loop; // a parent playing backwards
    if (!PlayLeg(index, record.loop, legPosition)) return false;

    if (finished) {
        // The steps have reached their final position by now, so the callbacks of children come
        // before those of the sequence.
        record.phase = TweenPhase::After;
        if (!Call(index, generation, record.onUpdate)) return false;
        return Call(index, generation, record.onComplete);
    }
    return Call(index, generation, record.onUpdate);
}

bool TweenManager::PlayLeg(std::uint32_t index, std::int64_t loop, double legPosition)
{
    TweenRecord& record = At(index);
    const bool backwards = record.loopType == LoopType::Yoyo && loop % 2 != 0;
    // In an odd Yoyo loop of length 2, 0.5 s into the leg is position 1.5. The direction comes
    // from comparing with the playhead and not from the loop type, so it is also right when a
    // parent plays backwards.
    const double position = backwards ? record.length - legPosition : legPosition;
    return PlayTimeline(index, position, position >= record.playhead);
}

bool TweenManager::PlayTimeline(std::uint32_t index, double position, bool forward)
{
    TweenRecord& record = At(index);
    const std::uint32_t generation = record.generation;
    record.playhead = position; // first, so a callback that completes the sequence goes on from here
    // Steps cannot be added once a sequence plays, so the list stays put during the calls below.
    const std::size_t count = record.steps.size();
    for (std::size_t n = 0; n < count; ++n) {
        // Going backwards, later steps come first, so where two steps drive one property the
        // earlier one writes last and its value stays.
        SequenceStep& step = record.steps[forward ? n : count - 1 - n];
        const double local = position - step.at;
        if (step.child != kNoRecord) {
            if (!Goto(step.child, local)) return false;
        } else if ((local >= 0.0) != step.fired) {
            // Flips when the step's time is crossed either way, so under Yoyo the callback runs
            // going forward and again coming back. It is set before the call, so a nested pass to
            // the same position does not fire it again.
            step.fired = local >= 0.0;
            if (!Call(index, generation, step.callback)) return false;
        }
        if (!IsAlive(index, generation)) return false;
    }
    return true;
}

bool TweenManager::StartNextLoop(std::uint32_t index)
{
    TweenRecord& record = At(index);
    // Restart puts the targets back. Incremental makes children capture again where they are now,
    // so a relative move of 10 goes on by another 10. Yoyo keeps the playhead, because the next
    // leg runs back from it.
    switch (record.loopType) {
    case LoopType::Restart:
        if (!Rewind(index)) return false;
        record.playhead = 0.0;
        break;
    case LoopType::Incremental:
        ForgetStarts(index);
        record.playhead = 0.0;
        break;
    case LoopType::Yoyo:
        break;
    }
    ++record.loop;
    return true;
}

bool TweenManager::Rewind(std::uint32_t index)
{
    TweenRecord& record = At(index);
    const std::uint32_t generation = record.generation;
    // Latest first, so where two tweens move one thing the earliest start value is what remains.
    for (std::size_t n = record.steps.size(); n-- > 0;) {
        SequenceStep& step = record.steps[n];
        if (step.child == kNoRecord) {
            // Cleared without a call, unlike the backward pass in PlayTimeline, because a restart
            // jumps and does not replay.
            step.fired = false;
            continue;
        }
        TweenRecord& child = At(step.child);
        if (child.IsSequence()) {
            if (!Rewind(step.child)) return false;
            child.loop = 0;
            child.playhead = 0.0;
            child.phase = TweenPhase::Before;
        } else if (child.phase != TweenPhase::Before) {
            // `captured` stays set, so the next loop uses the same start value and does not read
            // the target again.
            child.phase = TweenPhase::Before;
            if (child.captured && !Apply(step.child, child.start)) return false;
        }
        if (!IsAlive(index, generation)) return false;
    }
    return true;
}

void TweenManager::ForgetStarts(std::uint32_t index)
{
    TweenRecord& record = At(index);
    for (SequenceStep& step : record.steps) {
        if (step.child == kNoRecord) {
            step.fired = false;
            continue;
        }
        TweenRecord& child = At(step.child);
        if (child.IsSequence()) {
            ForgetStarts(step.child);
            child.loop = 0;
            child.playhead = 0.0;
        }
        // Nothing is written to the target. Clearing this makes GotoTween capture anew from the
        // value the last loop left, or from the one given to SetFrom.
        child.captured = false;
        child.phase = TweenPhase::Before;
    }
}

bool TweenManager::Read(const TweenRecord& record, Vec3& value) const
{
    value = {};
    switch (record.channel) {
    case TweenChannel::None:
    case TweenChannel::Sequence:
        return true;
    case TweenChannel::Transform: {
        Object* object = FindObject(record.target);
        if (!object) return false;
        // The cast relies on CreateTransform and CreatePunch, which take the id of a Transform
        // record from a GameObject.
        ReadTransform(static_cast<GameObject*>(object)->Transform(), record.property, value);
        return true;
    }
    case TweenChannel::Property: {
        Object* object = FindObject(record.target);
        if (!object) return false;
        if (record.getFloat) value.x = record.getFloat(*object);
        return true;
    }
    case TweenChannel::Custom:
        if (!record.target.IsNull() && !FindObject(record.target)) return false;
        if (record.getter) value = record.getter();
        return true;
    }
    return true;
}

bool TweenManager::Capture(TweenRecord& record)
{
    Vec3 current;
    if (record.hasFrom)
        current = record.from;
    else if (!Read(record, current))
        return false;
    record.captured = true;
    record.start = current;
    if (record.punch) {
        record.end = current;
        return true;
    }
    const bool rotation =
        record.channel == TweenChannel::Transform && record.property == TweenProperty::LocalRotation;
    // An absolute angle is reached the shorter way, so from 350 to 10 the end is 370. A relative
    // one is taken as given, which allows full turns.
    if (rotation && !record.relative) {
        record.end = current;
        record.end.x = current.x + ShortestTurn(current.x, record.given.x);
        return true;
    }
    record.end = record.relative ? current + record.given : record.given;
    for (int axis = 0; axis < 3; ++axis)
        if ((record.axes & (1 << axis)) == 0) Axis(record.end, axis) = Axis(current, axis);
    return true;
}

bool TweenManager::Apply(std::uint32_t index, Vec3 value)
{
    TweenRecord& record = At(index);
    switch (record.channel) {
    case TweenChannel::None:
    case TweenChannel::Sequence:
        return true;
    case TweenChannel::Transform: {
        Object* object = FindObject(record.target);
        if (!object) break;
        RectTransform& transform = static_cast<GameObject*>(object)->Transform();
        if (record.axes != kTweenAxesAll) {
            // Leave the other axes to whoever else moves them (MoveX and MoveY at once).
            Vec3 current;
            ReadTransform(transform, record.property, current);
            for (int axis = 0; axis < 3; ++axis)
                if ((record.axes & (1 << axis)) == 0) Axis(value, axis) = Axis(current, axis);
        }
        WriteTransform(transform, record.property, value);
        return true;
    }
    case TweenChannel::Property: {
        Object* object = FindObject(record.target);
        if (!object) break;
        if (record.setFloat) record.setFloat(*object, value.x);
        return true;
    }
    case TweenChannel::Custom: {
        if (!record.target.IsNull() && !FindObject(record.target)) break;
        // Taken before the setter runs, since that code may end the tween and so change the
        // generation in the record.
        const std::uint32_t generation = record.generation;
        if (record.setter) record.setter(value);
        return IsAlive(index, generation);
    }
    }
    // Reached when the target is gone. The whole tree ends here without OnKill.
    DropSilently(index);
    return false;
}

bool TweenManager::TargetsAlive(const TweenRecord& record) const
{
    // One lost target or link anywhere in a sequence is enough to end all of it.
    if (!record.link.IsNull() && !FindObject(record.link)) return false;
    if (!record.target.IsNull() && !FindObject(record.target)) return false;
    for (const SequenceStep& step : record.steps)
        if (step.child != kNoRecord && !TargetsAlive(At(step.child))) return false;
    return true;
}

bool TweenManager::Targets(const TweenRecord& record, ObjectId target) const
{
    if (record.target == target) return true;
    // A sequence matches if one of its nested steps moves the target, so killing by target ends
    // the sequence as a whole. Links are not compared.
    for (const SequenceStep& step : record.steps)
        if (step.child != kNoRecord && Targets(At(step.child), target)) return true;
    return false;
}

// --- Ending -------------------------------------------------------------------------------------

void TweenManager::CompleteRecord(std::uint32_t index)
{
    TweenRecord& record = At(index);
    const std::uint32_t generation = record.generation;
    // Callbacks run by Goto below may complete the same tween again; the flag makes that inner
    // call return at once.
    if (record.completing) return;
    record.completing = true;
    if (!TargetsAlive(record)) {
        Finish(index, false);
        return;
    }
    if (record.loops < 0) {
        // An endless one ends with the loop it is in.
        std::int64_t loop = 0;
        if (record.IsSequence()) {
            loop = record.phase == TweenPhase::Before ? 0 : record.loop;
        } else if (record.captured && record.duration > 0.0f) {
            // A finite loop count gives Span an end to jump to. Without a delay, 1.2 s into loops
            // of 0.5 s is loop 2, so the count becomes 3 and the jump goes to 1.5 s.
            loop = std::max<std::int64_t>(
                0, static_cast<std::int64_t>(std::floor((record.elapsed - record.delay) / record.duration)));
        }
        record.loops = static_cast<int>(std::min<std::int64_t>(loop + 1, std::numeric_limits<int>::max()));
    }
    record.elapsed = record.Span();
    if (Goto(index, record.elapsed) && IsAlive(index, generation)) Finish(index, true);
}

void TweenManager::Finish(std::uint32_t index, bool notify)
{
    // A second call for the same tween does nothing, so its OnKill is not repeated.
    if (At(index).state != TweenState::Alive) return;
    BusyScope busy(*this);
    // Marks where the records of this tree begin in the pending list. The BusyScope keeps Collect
    // from emptying the list during the loop, and records retired by an OnKill land behind `last`.
    const std::size_t first = m_pendingFree.size();
    Retire(index);
    if (!notify) return;
    // Everything is marked ended before any OnKill runs, children first, then the sequence.
    const std::size_t last = m_pendingFree.size();
    for (std::size_t i = first; i < last; ++i) {
        const TweenCallback pinned = At(m_pendingFree[i]).onKill;
        if (pinned) (*pinned)();
    }
}

void TweenManager::Retire(std::uint32_t index)
{
    TweenRecord& record = At(index);
    if (record.state != TweenState::Alive) return;
    for (const SequenceStep& step : record.steps)
        if (step.child != kNoRecord) Retire(step.child);
    record.state = TweenState::Dead;
    // Existing handles go dark at once, although the contents stay until Collect. The count skips
    // 0 when it wraps.
    record.generation = record.generation + 1 == 0 ? 1 : record.generation + 1;
    m_pendingFree.push_back(index);
}

void TweenManager::DropSilently(std::uint32_t index)
{
    // A child cannot be dropped alone, because the timeline of its sequence still refers to its
    // slot.
    Finish(RootOf(index), false);
}

void TweenManager::KillHandle(TweenRef ref, bool complete)
{
    TweenRecord* record = Live(ref.index, ref.generation);
    if (!record) return;
    if (record->IsOwned()) {
        Log::Warning("A tween inside a sequence cannot be killed or completed on its own; end its sequence");
        return;
    }
    // Keeps the slot from being freed and reused while CompleteRecord or Finish is still working
    // on it.
    BusyScope busy(*this);
    if (complete)
        CompleteRecord(ref.index);
    else
        Finish(ref.index, true);
}

template <class Match> int TweenManager::KillMatching(Match match, bool complete)
{
    BusyScope busy(*this);
    int count = 0;
    // Tweens created by the callbacks lie past this count and survive, even under KillAll. Entries
    // are looked up when their turn comes, since an earlier callback may have ended them; those
    // are not counted.
    const std::size_t total = m_running.size();
    for (std::size_t i = 0; i < total; ++i) {
        const RunEntry entry = m_running[i];
        const TweenRecord* record = Live(entry.index, entry.generation);
        if (!record || record->IsOwned() || !match(*record)) continue;
        ++count;
        if (complete)
            CompleteRecord(entry.index);
        else
            Finish(entry.index, true);
    }
    return count;
}

int TweenManager::Kill(ObjectId target, bool complete)
{
    // A null id would otherwise match the tweens that have no target.
    if (target.IsNull()) return 0;
    return KillMatching([&](const TweenRecord& record) { return Targets(record, target); }, complete);
}

int TweenManager::KillById(std::int64_t id, bool complete)
{
    // `hasId` is tested because 0 is a usable id too. KillMatching skips owned records, so an id
    // set on a child finds nothing.
    return KillMatching([id](const TweenRecord& record) { return record.hasId && record.id == id; },
                        complete);
}

int TweenManager::KillById(std::string_view name, bool complete)
{
    return KillById(IdOf(name), complete);
}

int TweenManager::KillAll(bool complete)
{
    return KillMatching([](const TweenRecord&) { return true; }, complete);
}

bool TweenManager::IsTweening(ObjectId target) const
{
    if (target.IsNull()) return false;
    for (const RunEntry& entry : m_running) {
        const TweenRecord* record = Live(entry.index, entry.generation);
        if (record && !record->IsOwned() && Targets(*record, target)) return true;
    }
    return false;
}

std::size_t TweenManager::ActiveCount() const
{
    std::size_t count = 0;
    for (const RunEntry& entry : m_running) {
        // The list can hold ended and owned entries until the next Update prunes it, so its size
        // would be too high. A sequence counts as one.
        const TweenRecord* record = Live(entry.index, entry.generation);
        if (record && !record->IsOwned()) ++count;
    }
    return count;
}

std::int64_t TweenManager::IdOf(std::string_view name)
{
    // FNV-1a: the same number on every run and machine.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<std::int64_t>(hash);
}

} // namespace engine
