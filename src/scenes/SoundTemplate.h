#pragma once

// The sound service as the start scene lays it out, with its clips, its four sources and the audio
// mixer they play through:
//
//   SoundService    SoundService and AudioMixer
//   +- Music        AudioSource "music", looping              -> group Music
//   +- RingLoop     AudioSource for the ring loops, looping   -> group SFX
//   +- Win          AudioSource for the win clips             -> group SFX
//   +- Effects      AudioSource for one-shots (the click)     -> group SFX
//
// Mixer groups: Master, with Music and SFX under it. Snapshots for the sound switches: "Both"
// (music and effects), "SFX" (effects only), "Music" (music only), "None" (silence). The mixer
// starts as "Both".
//
// Clip names are those of the front end's sound bank; lengths in seconds (0: a loop of any length).

namespace engine {
class GameObject;
class World;
} // namespace engine
class SoundService;

inline constexpr const char* c_szMixerGroupMaster = "Master";
inline constexpr const char* c_szMixerGroupMusic = "Music";
inline constexpr const char* c_szMixerGroupSFX = "SFX";
inline constexpr const char* c_szSnapshotBoth = "Both";
inline constexpr const char* c_szSnapshotSFX = "SFX";
inline constexpr const char* c_szSnapshotMusic = "Music";
inline constexpr const char* c_szSnapshotNone = "None";

// Builds the service under `parent` (nullptr: at the root). The caller registers it
// (GameManager::m_soundService) and calls Initialize when the services are wired.
SoundService& BuildSoundService(engine::World& world, engine::GameObject* parent = nullptr);
