#pragma once

// The game's audio mixer: named channel groups, each with a volume, and snapshots, named sets of
// group volumes that the mixer moves to over a given time (music on, effects off, silence...).
// Sources are routed to a group (AudioSource::SetOutput); what a source is heard at is its own
// volume times its group's effective volume. It only holds state: the front end reads the group
// volumes every frame; a headless test reads them just the same.
//
// Volumes are linear gains in [0, 1] (not decibels). A group may sit under a parent group; its
// effective volume is its own times its parent's, up to the root ("Master" above "Music").
//
// Transitions run on real time (unscaled), from the frame after `TransitionTo` on, and move each
// group the snapshot names in a straight line from its volume at the call to the snapshot's; groups
// the snapshot does not name keep their volume. A new transition starts from wherever the volumes
// stand. The update switch is on only while a transition runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioMixerSnapshot.h"
#include "engine/Component.h"

namespace engine {

class AudioMixer : public Component {
public:
    struct GroupVolume {
        std::string group;
        float volume = 1.0f;
    };

    // --- Groups ----------------------------------------------------------------------------
    // Adds a group under `parent` (empty: a root group). Refuses, with a log line, an empty or
    // duplicate name or an unknown parent.
    bool AddGroup(std::string name, float volume = 1.0f, std::string_view parent = {});
    bool HasGroup(std::string_view name) const;
    // The group's own volume; 1 for an unknown group (the source plays unattenuated).
    float GetGroupVolume(std::string_view name) const;
    // Sets the group's volume at once (clamped to [0, 1]) and takes it out of a running transition.
    // An unknown group is logged and ignored.
    void SetGroupVolume(std::string_view name, float volume);
    // The group's volume times those of its ancestors; 1 for an unknown group.
    float GetEffectiveVolume(std::string_view name) const;
    std::size_t GetGroupCount() const { return m_groups.size(); }
    // The name of group `index` (in the order added), or an empty string past the end.
    const std::string& GetGroupName(std::size_t index) const;

    // --- Snapshots -------------------------------------------------------------------------
    // Adds (or, with a log line, replaces) a snapshot. Entries naming unknown groups are logged and
    // dropped; volumes are clamped to [0, 1].
    AudioMixerSnapshot AddSnapshot(std::string name, std::vector<GroupVolume> volumes);
    bool HasSnapshot(std::string_view name) const;
    // A handle to the snapshot; an invalid one, with a log line, when there is none of that name.
    AudioMixerSnapshot FindSnapshot(std::string_view name);

    // Moves the groups to the snapshot over `seconds` of real time; 0 or less applies it at once.
    // An unknown snapshot is logged and nothing changes.
    void TransitionTo(std::string_view snapshot, float seconds);
    bool IsTransitioning() const { return m_bTransitioning; }
    // The snapshot of the last transition (running or done); empty before the first.
    const std::string& GetCurrentSnapshot() const { return m_currentSnapshot; }
    // How many transitions have been started, so a caller can tell one request from several.
    std::uint32_t GetTransitionCount() const { return m_nTransitionCount; }

protected:
    void Awake() override;
    void Update() override;

private:
    static constexpr int kNoParent = -1;
    struct Group {
        std::string name;
        int parent = kNoParent;
        float volume = 1.0f;
        float from = 1.0f; // volume when the running transition began
        float to = 1.0f;   // the snapshot's volume
        bool moving = false;
    };
    struct Snapshot {
        std::string name;
        std::vector<GroupVolume> volumes;
    };

    int FindGroup(std::string_view name) const;
    const Snapshot* FindSnapshotEntry(std::string_view name) const;
    void FinishTransition();

    std::vector<Group> m_groups;
    std::vector<Snapshot> m_snapshots;
    std::string m_currentSnapshot;
    std::uint32_t m_nTransitionCount = 0;
    bool m_bTransitioning = false;
    float m_fDuration = 0.0f;
    double m_dElapsed = 0.0;
    std::int64_t m_nStartFrame = -1;
};

} // namespace engine
