/*
 * Builds the sound service's object: a mixer with its groups and snapshots, the clip lists, and
 * four child objects with one audio source each. The mixer comes first because the sources are
 * routed to its groups by name. Switching sound on or off works on the group levels held in the
 * snapshots, so the sources need no knowledge of it.
 */
#include "scenes/SoundTemplate.h"

#include <string>

#include "ambience/SoundService.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// The counts also fix the clip names, numbered from 0: ring_loop_0 to ring_loop_7 and win_0 to
// win_2.
constexpr int c_nRingLoopClips = 8;
constexpr int c_nWinClips = 3;
constexpr float c_fWinClipLength = 2.5f;
constexpr float c_fClickLength = 0.08f;
constexpr float c_fMusicVolume = 0.6f;

// `group` must name a group already added to `mixer`; it decides which switch governs the source.
engine::AudioSource& AddSource(engine::World& world, engine::GameObject& parent, const char* name,
                               engine::AudioMixer& mixer, const char* group, bool bLoop)
{
    engine::GameObject& object = world.CreateObject(name, &parent);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetLoop(bLoop);
    source.SetOutput(&mixer, group);
    return source;
}

} // namespace

SoundService& BuildSoundService(engine::World& world, engine::GameObject* parent)
{
    engine::GameObject& object = world.CreateObject("SoundService", parent);

    auto& mixer = object.AddComponent<engine::AudioMixer>();
    // Added first, since the next two groups name it as their parent.
    mixer.AddGroup(c_szMixerGroupMaster);
    mixer.AddGroup(c_szMixerGroupMusic, 1.0f, c_szMixerGroupMaster);
    mixer.AddGroup(c_szMixerGroupSFX, 1.0f, c_szMixerGroupMaster);
    // Each snapshot sets both child groups, so moving to one leaves no level over from the last.
    // "SFX", for instance, puts Music at 0 and SFX at 1.
    mixer.AddSnapshot(c_szSnapshotBoth, {{c_szMixerGroupMusic, 1.0f}, {c_szMixerGroupSFX, 1.0f}});
    mixer.AddSnapshot(c_szSnapshotSFX, {{c_szMixerGroupMusic, 0.0f}, {c_szMixerGroupSFX, 1.0f}});
    mixer.AddSnapshot(c_szSnapshotMusic, {{c_szMixerGroupMusic, 1.0f}, {c_szMixerGroupSFX, 0.0f}});
    mixer.AddSnapshot(c_szSnapshotNone, {{c_szMixerGroupMusic, 0.0f}, {c_szMixerGroupSFX, 0.0f}});

    auto& service = object.AddComponent<SoundService>();
    for (int i = 0; i < c_nRingLoopClips; ++i)
        service.m_ringLoopSounds.emplace_back("ring_loop_" + std::to_string(i));
    for (int i = 0; i < c_nWinClips; ++i)
        service.m_winSound.emplace_back("win_" + std::to_string(i), c_fWinClipLength);
    service.m_buttonSound = engine::AudioClip("click", c_fClickLength);

    engine::AudioSource& music = AddSource(world, object, "Music", mixer, c_szMixerGroupMusic, true);
    music.SetClip(engine::AudioClip("music"));
    // Set on the source, not the group, because the snapshots set the Music group's level to 0 or
    // 1.
    music.SetVolume(c_fMusicVolume);
    service.m_musicSource = &music;

    engine::AudioSource& ring = AddSource(world, object, "RingLoop", mixer, c_szMixerGroupSFX, true);
    ring.SetVolume(0.0f); // faded in while a ring moves
    service.m_ringSource = &ring;

    // Win and effect sounds have separate sources that play once, both under the SFX group like
    // the ring loop.
    service.m_winSource = &AddSource(world, object, "Win", mixer, c_szMixerGroupSFX, false);
    service.m_sfxSource = &AddSource(world, object, "Effects", mixer, c_szMixerGroupSFX, false);
    return service;
}
