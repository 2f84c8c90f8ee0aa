/*
 * Starts SDL's audio subsystem, opens the mixer on it and divides the channels. Two flags record
 * how far Open() got, so the destructor undoes just those steps, in reverse order.
 */
#include "AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

AudioDevice::~AudioDevice()
{
    if (m_bOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (m_bSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning("Sound is off: no audio ({})", SDL_GetError());
        return false;
    }
    m_bSubsystem = true;
    // No format changes allowed: the synthesised chunks are made in exactly this format.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        engine::Log::Warning("Sound is off: cannot open the audio device ({})", Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Reserved channels are skipped when SDL_mixer picks a free one itself, so one-shots can land
    // only on 24 to 31.
    Mix_ReserveChannels(kSourceChannels);
    m_bOpen = true;
    engine::Log::Info("Audio: {} Hz stereo through the {} driver", kSampleRate, SDL_GetCurrentAudioDriver());
    return true;
}

void AudioDevice::SetPaused(bool paused)
{
    if (!m_bOpen) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}
