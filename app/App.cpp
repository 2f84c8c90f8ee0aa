/*
 * Settles folders, save lock and random seed, builds window, services, sound, world, atlas and
 * renderer, then runs the frame loop and turns the outcome into an exit code. In the loop control
 * passes from window events to the world's update, the sound, the drawing and the present, and it
 * ends either when the event pump reports a close or after the last wanted frame. The window
 * callbacks share Run's locals by reference, notably the canvas fit and the resize marks. Those
 * locals are destroyed in reverse order, so whatever is built on another object is declared after
 * it.
 */
#include "App.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "AtlasSheet.h"
#include "Autoplayer.h"
#include "CanvasFit.h"
#include "DemoBoardScene.h"
#include "DesktopServices.h"
#include "DesktopWindow.h"
#include "FrameStats.h"
#include "app/platform/DesktopSaveFolderLock.h"
#include "art/PictureCatalogue.h"
#include "audio/AudioDevice.h"
#include "audio/AudioPlayer.h"
#include "audio/SoundBank.h"
#include "core/ConfigJson.h"
#include "core/GameInfo.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "render/SpriteAtlas.h"
#include "render/TextRenderer.h"

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
// While the window is being resized the art is painted again only once it has rested this long.
constexpr double kRepaintAfterResizeSeconds = 0.3;
// Frames are paced to this rate when the renderer does not wait for the display itself.
constexpr double kPacedFrameSeconds = 1.0 / 60.0;
// A frame's share of painting the pictures the next level shows (SpriteAtlas::PaintAhead).
constexpr double kPaintAheadMilliseconds = 3.0;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The folders the game writes to: the options' or, by default, SDL's preference path.
void SettleFolders(AppOptions& options)
{
    // The data folder is settled first because the two defaults below are built from it: --data /x
    // alone gives /x/save and /x/cloud.
    if (options.dataFolder.empty()) {
        // SDL allocates this string and the caller frees it; it is null when SDL cannot provide
        // the folder, and the system's temporary folder then serves.
        if (char* pref = SDL_GetPrefPath("Orbitra", "Orbitra")) {
            options.dataFolder = pref;
            SDL_free(pref);
        } else {
            options.dataFolder = std::filesystem::temp_directory_path() / "orbitra";
        }
    }
    if (options.saveFolder.empty()) options.saveFolder = options.dataFolder / "save";
    if (options.cloudFolder.empty()) options.cloudFolder = options.dataFolder / "cloud";
    std::error_code error;
    // create_directories also returns false for a folder that already exists, so the error code is
    // tested as well. A failure is logged and the start goes on.
    for (const auto& folder : {options.dataFolder, options.saveFolder, options.cloudFolder})
        if (!std::filesystem::create_directories(folder, error) && error)
            engine::Log::Error("Cannot make the folder {}: {}", folder.string(), error.message());
}

} // namespace

App::App(AppOptions options, Clock::time_point processStart)
    : m_options(std::move(options)), m_start(processStart)
{
}

int App::Run()
{
    engine::Log::Info("Orbitra {}", GameInfo::Version());
    // Before the contact sheet too: the art reads the ring configuration from the content.
    if (!m_options.contentFolder.empty()) engine::Resources::SetRoot(m_options.contentFolder);
    // Leaves before SettleFolders, so drawing a contact sheet creates no data folders and takes no
    // save lock.
    if (!m_options.atlasSheet.empty()) return RunAtlasSheet();
    SettleFolders(m_options);
    engine::Log::Info("Content {}, data {}, save {}, cloud {}", engine::Resources::Root().string(),
                      m_options.dataFolder.string(), m_options.saveFolder.string(),
                      m_options.cloudFolder.string());
    // One instance at a time writes the save folder; the save wiring asks saveLock.IsHeld().
    const DesktopSaveFolderLock saveLock(m_options.saveFolder);
    // Not holding the lock is reported but does not stop the game. The lock is declared ahead of
    // the world and so is released after it, which covers the last save.
    if (!saveLock.IsHeld()) {
        engine::Log::Warning(saveLock.Message());
        std::fprintf(stdout, "orbitra: %s\n", saveLock.Message().c_str());
    }
    if (!m_options.language.empty()) engine::Log::Info("Language override: {}", m_options.language);
    if (m_options.fromNotification >= 0)
        engine::Log::Info("Started as if notification {} had been tapped", m_options.fromNotification);
    const std::uint32_t seed = m_options.seed
                                   ? *m_options.seed
                                   : static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);

    DesktopWindow window;
    std::string error;
    if (!window.Open(m_options, error)) {
        std::fprintf(stderr, "orbitra: %s\n", error.c_str());
        return 1;
    }
    // Null when no video driver is running, and a string_view must not be built from null, hence
    // the test before the comparisons.
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    const bool headless = videoDriver && (std::string_view(videoDriver) == "offscreen" ||
                                          std::string_view(videoDriver) == "dummy");
    DesktopServices services(m_options.language, m_options.dataFolder,
                             m_options.frames > 0 || m_options.autoplay || headless);

    // The sounds are synthesised once the first frame is up (see the loop): the art painted for
    // it has every core meanwhile.
    AudioDevice audio;
    SoundBank bank;
    std::optional<AudioPlayer> player;
    // Without an audio device the player stays empty, and the loop then skips polling, syncing and
    // synthesising sounds. The player is built on the bank, so the bank is declared first.
    if (audio.Open()) player.emplace(bank);

    engine::World world;
    CanvasFit fit = CanvasFit::ForWindow(window.PixelWidth(), window.PixelHeight());
    world.SetCanvas(fit.canvasSize, fit.scale);

    // The pictures of the catalogue, the ring glows in the type colours of the ring configuration
    // the board loads too.
    SpriteAtlas atlas(window.GetRenderer(), window.PixelFormat(),
                      PictureCatalogue::Source(ConfigJson::LoadRingConfig()), PictureCatalogue::Aliases());
    atlas.Build(fit.canvasSize, fit.scale);
    TextRenderer text(window.GetRenderer());
    text.Initialise();
    Renderer renderer(window.GetRenderer(), atlas, text);

    // Set by the callback and cleared by the loop, so a burst of resize events leads to one
    // repaint, not one per event.
    bool resized = false;
    Clock::time_point lastResize;
    window.onResize = [&](int w, int h) {
        fit = CanvasFit::ForWindow(w, h);
        world.SetCanvas(fit.canvasSize, fit.scale);
        resized = true;
        lastResize = Clock::now();
    };
    window.onPause = [&](bool paused) {
        engine::Log::Info(paused ? "App paused" : "App resumed");
        audio.SetPaused(paused);
        world.SendApplicationPause(paused);
    };
    window.onFocus = [&](bool focused) {
        engine::Log::Info(focused ? "App focused" : "App lost focus");
        world.SendApplicationFocus(focused);
    };

    DemoBoardScene::Register(world, m_options.startLevel);
    world.Scenes().LoadScene(DemoBoardScene::c_nBuildIndex);
    std::optional<Autoplayer> autoplayer;
    if (m_options.autoplay) autoplayer.emplace(world);

    FrameStats stats(m_start);
    const bool fixedStep = m_options.frames > 0;
    const bool pace = !fixedStep && window.IsSoftware();
    // Taken just before the loop so the first real step does not include the start-up time.
    Clock::time_point previous = Clock::now();
    int exitCode = 0;
    for (int frame = 0;; ++frame) {
        const Clock::time_point frameStart = Clock::now();
        const float realStep =
            static_cast<float>(std::chrono::duration<double>(frameStart - previous).count());
        // Measured from start to start, so the next step also covers this frame's present and
        // pacing delay.
        previous = frameStart;
        const float dt = fixedStep ? kFixedStep : realStep;

        // Events come before the world's update so that it sees this frame's input. A close leaves
        // here without drawing again, so a --screenshot still waiting for the last frame is not
        // written.
        if (!window.PumpEvents(world.GetInput())) break;
        // With the last resize at 10.0 s, the first frame after 10.3 s repaints for the latest
        // fit; until then the pictures painted for the old size are drawn.
        if (resized && SecondsSince(lastResize) > kRepaintAfterResizeSeconds) {
            atlas.Build(fit.canvasSize, fit.scale);
            resized = false;
        }
        if (autoplayer) autoplayer->Tick(dt);

        world.BeginFrame(dt);
        if (player) {
            bank.Poll();
            player->Sync(world);
        }
        renderer.Draw(world, window.PixelHeight());
        // A screenshot the game asked for (sharing) shows the frame just drawn.
        if (auto shot = services.Screenshots().TakePending()) {
            if (!Screenshot::SavePng(window.GetRenderer(), window.PixelWidth(), window.PixelHeight(), *shot,
                                     error)) {
                engine::Log::Error("Screenshot for the game failed: {}", error);
                // The share that follows must not send an earlier share's picture as this one.
                std::error_code ec;
                std::filesystem::remove(*shot, ec);
            }
        }
        // The counter starts at 0, so with --frames 120 the last one is frame 119. The autoplayer
        // is asked after the update, so the frame in which it finishes is still presented.
        const bool last = (m_options.frames > 0 && frame + 1 >= m_options.frames) ||
                          (autoplayer && autoplayer->IsFinished());
        // The picture must be read before the present below, since SDL leaves the back buffer's
        // contents undefined afterwards.
        if (last && !m_options.screenshot.empty()) {
            if (Screenshot::SavePng(window.GetRenderer(), window.PixelWidth(), window.PixelHeight(),
                                    m_options.screenshot, error))
                engine::Log::Info("Screenshot of frame {} written to {}", frame + 1,
                                  engine::LogText::Escape(m_options.screenshot.string()));
            else {
                engine::Log::Error("Screenshot failed: {}", error);
                exitCode = 1;
            }
        }
        SDL_RenderPresent(window.GetRenderer());
        atlas.EndFrame();
        atlas.PaintAhead(kPaintAheadMilliseconds);
        stats.FirstFramePresented();
        if (frame == 0 && player) bank.Start(AudioDevice::kSampleRate);
        world.EndFrame();
        stats.AddFrame(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        // Leaves only after EndFrame, so the last frame also gets its end-of-frame work, but
        // before the pacing delay.
        if (last) break;
        if (pace) {
            // A frame that took 10 ms has 6.67 ms left, which the cast cuts to a 6 ms delay; one
            // over 16.67 ms gets none. The statistics above do not include this delay.
            const double spent = SecondsSince(frameStart);
            if (spent < kPacedFrameSeconds)
                SDL_Delay(static_cast<Uint32>((kPacedFrameSeconds - spent) * 1000.0));
        }
    }

    // Last writes (the save) before the scene goes away.
    world.SendApplicationQuit();

    if (autoplayer) {
        // Closing the window or running out of --frames before the autoplayer is done counts as
        // failure, so a script cannot mistake a cut run for a full one.
        if (!autoplayer->IsFinished()) {
            engine::Log::Error("Autoplay: stopped before every level was played ({} won)",
                               autoplayer->LevelsWon());
            exitCode = 1;
        } else if (autoplayer->LevelsFailed() > 0) {
            exitCode = 1;
        }
    }
    if (m_options.stats) {
        std::fputs(stats.Report().c_str(), stdout);
        std::printf("stats: renderer %s, %dx%d pixels, atlas %zu sprites (%zu painted), %.1f MB of textures, "
                    "sound %.1f MB\n",
                    window.RendererName().c_str(), window.PixelWidth(), window.PixelHeight(), atlas.Count(),
                    atlas.ResidentCount(), static_cast<double>(atlas.TextureBytes()) / (1024.0 * 1024.0),
                    static_cast<double>(bank.SampleBytes()) / (1024.0 * 1024.0));
        std::printf("stats: %d mixer channels playing at exit\n", audio.IsOpen() ? Mix_Playing(-1) : 0);
    }
    return exitCode;
}

int App::RunAtlasSheet()
{
    std::string error;
    if (!AtlasSheet::WriteGameAtlas(m_options.windowWidth, m_options.windowHeight, m_options.atlasFilter,
                                    m_options.atlasSheet, error)) {
        engine::Log::Error("Atlas sheet: {}", error);
        return 1;
    }
    return 0;
}
