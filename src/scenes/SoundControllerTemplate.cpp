/*
 * Adds the sound switches to an object that already carries the mixer, so BuildSoundService has to
 * run on it first.
 */
#include "scenes/SoundControllerTemplate.h"

#include "ambience/SoundController.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "scenes/SoundTemplate.h"

SoundController& BuildSoundController(engine::GameObject& soundServiceObject)
{
    SoundController& controller = soundServiceObject.AddComponent<SoundController>();
    engine::AudioMixer* mixer = soundServiceObject.GetComponent<engine::AudioMixer>();
    if (!mixer) {
        engine::Log::Error("BuildSoundController: no AudioMixer on " + soundServiceObject.GetName());
        return controller;
    }
    // The lookup goes by name, through the same constants BuildSoundService registers the
    // snapshots with; a snapshot renamed in only one place would not be found.
    controller.m_both = mixer->FindSnapshot(c_szSnapshotBoth);
    controller.m_sfx = mixer->FindSnapshot(c_szSnapshotSFX);
    controller.m_music = mixer->FindSnapshot(c_szSnapshotMusic);
    controller.m_none = mixer->FindSnapshot(c_szSnapshotNone);
    return controller;
}
