#pragma once

// The sound switches as the start scene lays them out: a SoundController on the sound service's
// object, its four snapshots taken from the audio mixer there ("Both", "SFX", "Music", "None", see
// SoundTemplate.h).

namespace engine {
class GameObject;
}
class SoundController;

// Adds the controller to `soundServiceObject` (which holds the AudioMixer) and links its snapshots.
// Without a mixer there the controller is still added, with a log line, and moves nothing.
SoundController& BuildSoundController(engine::GameObject& soundServiceObject);
