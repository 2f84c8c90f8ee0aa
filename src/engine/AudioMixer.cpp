/*
 * Keeps the volume state of a sound mixer and moves it over time. Groups sit in a list that only
 * grows, so the index of a parent stays valid, and snapshots refer to groups by name. A transition
 * copies its targets into the groups and switches the per-frame update on; each update
 * interpolates the moving groups until the time is up, then the exact targets are set and the
 * update is switched off. Groups have to be added before the snapshots that name them.
 */
#include "engine/AudioMixer.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace engine {

namespace {
float ClampVolume(float value)
{
    // NaN fails both comparisons below and would pass through unclamped.
    if (std::isnan(value)) return 0.0f;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// A transition whose elapsed time falls short of its length by less than this counts as done, so
// the sum of single-precision frame steps cannot leave it a frame late.
constexpr double kTransitionSlackSeconds = 1e-5;

const std::string kNoName;
} // namespace

void AudioMixer::Awake()
{
    // Nothing moves yet; TransitionTo switches the update on when there is work.
    SetUpdateEnabled(false);
}

int AudioMixer::FindGroup(std::string_view name) const
{
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].name == name) return static_cast<int>(i);
    // The same -1 that marks a root group also means "not found", so callers test for it before
    // indexing.
    return kNoParent;
}

bool AudioMixer::AddGroup(std::string name, float volume, std::string_view parent)
{
    if (name.empty()) {
        Log::Error("AudioMixer: a group needs a name");
        return false;
    }
    if (FindGroup(name) != kNoParent) {
        Log::Error("AudioMixer: group \"{}\" exists already", name);
        return false;
    }
    int parentIndex = kNoParent;
    if (!parent.empty()) {
        // The parent has to exist already, so its index is lower than the new group's and the
        // parent chain cannot form a loop.
        parentIndex = FindGroup(parent);
        if (parentIndex == kNoParent) {
            Log::Error("AudioMixer: group \"{}\" names unknown parent \"{}\"", name, parent);
            return false;
        }
    }
    Group group;
    group.name = std::move(name);
    group.parent = parentIndex;
    group.volume = ClampVolume(volume);
    m_groups.push_back(std::move(group));
    return true;
}

bool AudioMixer::HasGroup(std::string_view name) const
{
    return FindGroup(name) != kNoParent;
}

float AudioMixer::GetGroupVolume(std::string_view name) const
{
    const int index = FindGroup(name);
    return index == kNoParent ? 1.0f : m_groups[static_cast<std::size_t>(index)].volume;
}

void AudioMixer::SetGroupVolume(std::string_view name, float volume)
{
    const int index = FindGroup(name);
    if (index == kNoParent) {
        Log::Warning("AudioMixer: no group \"{}\" to set", name);
        return;
    }
    Group& group = m_groups[static_cast<std::size_t>(index)];
    group.volume = ClampVolume(volume);
    // Left moving, the group would have this volume overwritten by the next Update.
    group.moving = false;
}

float AudioMixer::GetEffectiveVolume(std::string_view name) const
{
    // A group at 0.8 under a root at 0.5 ends at 0.4; for an unknown name the loop never runs and
    // 1 remains.
    float volume = 1.0f;
    // Parents are always added before their children, so walking up ends at a root.
    for (int index = FindGroup(name); index != kNoParent;
         index = m_groups[static_cast<std::size_t>(index)].parent)
        volume *= m_groups[static_cast<std::size_t>(index)].volume;
    return volume;
}

const std::string& AudioMixer::GetGroupName(std::size_t index) const
{
    // The reference points into the group list, so a later AddGroup may invalidate it.
    return index < m_groups.size() ? m_groups[index].name : kNoName;
}

const AudioMixer::Snapshot* AudioMixer::FindSnapshotEntry(std::string_view name) const
{
    for (const Snapshot& snapshot : m_snapshots)
        if (snapshot.name == name) return &snapshot;
    return nullptr;
}

AudioMixerSnapshot AudioMixer::AddSnapshot(std::string name, std::vector<GroupVolume> volumes)
{
    std::vector<GroupVolume> kept;
    kept.reserve(volumes.size());
    for (GroupVolume& entry : volumes) {
        if (!HasGroup(entry.group)) {
            Log::Error("AudioMixer: snapshot \"{}\" names unknown group \"{}\"; entry dropped", name,
                       entry.group);
            continue;
        }
        kept.push_back({std::move(entry.group), ClampVolume(entry.volume)});
    }
    for (Snapshot& snapshot : m_snapshots)
        if (snapshot.name == name) {
            Log::Warning("AudioMixer: snapshot \"{}\" replaced", name);
            // Replaced in place under the same name, so existing handles reach the new volumes. A
            // running transition keeps its old targets, which were copied into the groups when it
            // began.
            snapshot.volumes = std::move(kept);
            return AudioMixerSnapshot(*this, snapshot.name);
        }
    // The name is copied here because the handle below still needs it.
    m_snapshots.push_back({name, std::move(kept)});
    return AudioMixerSnapshot(*this, std::move(name));
}

bool AudioMixer::HasSnapshot(std::string_view name) const
{
    return FindSnapshotEntry(name) != nullptr;
}

AudioMixerSnapshot AudioMixer::FindSnapshot(std::string_view name)
{
    if (!HasSnapshot(name)) {
        Log::Error("AudioMixer: no snapshot \"{}\"", name);
        return {};
    }
    return AudioMixerSnapshot(*this, std::string(name));
}

void AudioMixer::TransitionTo(std::string_view snapshotName, float seconds)
{
    const Snapshot* snapshot = FindSnapshotEntry(snapshotName);
    if (!snapshot) {
        Log::Error("AudioMixer: no snapshot \"{}\" to move to", snapshotName);
        return;
    }
    // Groups still moving from an earlier transition stop where they stand unless the new snapshot
    // names them too.
    for (Group& group : m_groups)
        group.moving = false;
    for (const GroupVolume& entry : snapshot->volumes) {
        // The index needs no check: AddSnapshot dropped entries with unknown groups, and groups
        // are never removed. If a group is named twice, the later entry sets the target.
        Group& group = m_groups[static_cast<std::size_t>(FindGroup(entry.group))];
        group.from = group.volume;
        group.to = entry.volume;
        group.moving = true;
    }
    m_currentSnapshot = snapshot->name;
    ++m_nTransitionCount;
    m_fDuration = seconds;
    m_dElapsed = 0.0;
    m_nStartFrame = Component::GetTime().FrameCount();
    // Written as a negation so that a NaN duration also applies the snapshot at once instead of
    // never finishing.
    if (!(seconds > 0.0f)) {
        FinishTransition();
        return;
    }
    m_bTransitioning = true;
    SetUpdateEnabled(true);
}

void AudioMixer::FinishTransition()
{
    for (Group& group : m_groups)
        if (group.moving) {
            // Sets the target itself, so no interpolation error is left in the final volume.
            group.volume = group.to;
            group.moving = false;
        }
    m_bTransitioning = false;
    SetUpdateEnabled(false);
}

void AudioMixer::Update()
{
    if (!m_bTransitioning) {
        SetUpdateEnabled(false);
        return;
    }
    const Time& time = Component::GetTime();
    if (time.FrameCount() == m_nStartFrame) return; // asked for during this frame's updates
    m_dElapsed += time.UnscaledDeltaTime();
    // For 0.3 s and three steps of 0.1 s the single-precision values add up to slightly less than
    // 0.3; the slack still ends the transition on the third step.
    if (m_dElapsed >= static_cast<double>(m_fDuration) - kTransitionSlackSeconds) {
        FinishTransition();
        return;
    }
    // The duration is above zero here, since TransitionTo finishes shorter ones itself. With 0.125
    // s of 0.5 s elapsed t is 0.25, and a fade from 1 to 0 stands at 0.75.
    const float t = static_cast<float>(m_dElapsed / static_cast<double>(m_fDuration));
    for (Group& group : m_groups)
        if (group.moving) group.volume = Lerp(group.from, group.to, t);
}

} // namespace engine
