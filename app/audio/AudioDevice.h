#pragma once

// The sound output: SDL's audio device opened through SDL_mixer at 44.1 kHz, 16-bit stereo, with
// a fixed set of mixer channels. Without an audio device (a server, a CI machine without the dummy
// driver) the game runs silent, with one line in the log.

class AudioDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 32;       // mixer channels in all
    static constexpr int kSourceChannels = 24; // 0..23 follow audio sources; the rest play one-shots

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open();
    bool IsOpen() const { return m_bOpen; }
    // Pauses or resumes every channel (the app in the background).
    void SetPaused(bool paused);

private:
    bool m_bOpen = false;
    bool m_bSubsystem = false;
};
