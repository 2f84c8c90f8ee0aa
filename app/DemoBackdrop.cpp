#include "DemoBackdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ambience/EnvironmentConfigJson.h"
#include "art/SpaceArt.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

constexpr int kTwinkles = 36;
// Room kept between a star's square and a planet's rectangle, canvas units and screen pixels (the
// larger counts): drawing either cuts its corners to whole pixels and filters a pixel past them.
constexpr float kTwinkleClearance = 4.0f;
constexpr float kTwinkleClearancePixels = 3.0f;
// Other places a star covered by a planet may take, tried in turn.
constexpr int kTwinklePlaces = 24;

// A fraction in [0, 1) from two numbers, the same on every machine (the game's random sequence is
// not touched, so moving a star changes nothing else).
float PlaceHash(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// The planets are drawn a little dimmed: they are scenery, and the rings in front must stay the
// brightest things on screen.
constexpr engine::Color kPlanetTint{0.82f, 0.82f, 0.84f, 1.0f};

// Picture sizes of the four planets, in the asset's order (saturn, moon, jupiter, big planet).
constexpr std::array<engine::Vec2, 4> kPlanetSizes{SpaceArt::kSaturnSize, SpaceArt::kMoonSize,
                                                   SpaceArt::kJupiterSize, SpaceArt::kBigPlanetSize};
constexpr std::array<const char*, 4> kPlanetNames{"Saturn", "Moon", "Jupiter", "BigPlanet"};

void Stretch(engine::RectTransform& rect)
{
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
}

} // namespace

DemoBackdrop& DemoBackdrop::Build(engine::World& world)
{
    engine::GameObject& root = world.CreateObject("Backdrop");
    Stretch(root.Transform());
    auto& background = root.AddComponent<engine::Image>();
    background.SetRaycastTarget(false);
    auto& backdrop = root.AddComponent<DemoBackdrop>();
    backdrop.m_config = EnvironmentConfigJson::Load();
    backdrop.m_bkgObj = &background;
    const EnvironmentConfig& config = backdrop.m_config;
    background.SetSprite(
        config.m_backgrounds[static_cast<std::size_t>(config.BackgroundForLevel(0, -1))].m_background);

    // Placed from the lower-left corner of the canvas, in canvas units; hidden until a level says
    // which layout to show.
    for (std::size_t i = 0; i < kPlanetNames.size(); ++i) {
        engine::GameObject& planet = world.CreateObject(kPlanetNames[i], &root);
        planet.Transform().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        planet.Transform().SetPivot({0.5f, 0.5f});
        planet.Transform().SetSizeDelta(kPlanetSizes[i]);
        auto& image = planet.AddComponent<engine::Image>();
        image.SetRaycastTarget(false);
        image.SetColor(kPlanetTint);
        planet.SetActive(false);
        backdrop.m_planets[i] = &image;
    }
    for (int i = 0; i < kTwinkles; ++i) {
        engine::GameObject& star = world.CreateObject("Twinkle", &root);
        const engine::Vec2 at{engine::Random::Value(), engine::Random::Value()};
        star.Transform().SetAnchors(at, at);
        const float size = engine::Random::Range(14.0f, 34.0f);
        star.Transform().SetSizeDelta({size, size});
        star.Transform().SetLocalRotation(engine::Random::Range(0.0f, 45.0f));
        auto& image = star.AddComponent<engine::Image>("background/twinkle");
        image.SetRaycastTarget(false);
        Twinkle twinkle;
        twinkle.image = &image;
        twinkle.phase = engine::Random::Range(0.0f, 6.2831853f);
        twinkle.speed = engine::Random::Range(0.6f, 2.2f);
        twinkle.base = engine::Random::Range(0.35f, 0.8f);
        twinkle.home = at;
        const float turn = star.Transform().GetLocalRotation() * engine::kDegToRad;
        twinkle.reach = 0.5f * size * (std::fabs(std::cos(turn)) + std::fabs(std::sin(turn)));
        backdrop.m_twinkles.push_back(twinkle);
    }

    return backdrop;
}

void DemoBackdrop::OnGoToNextLevel(int levelIndex)
{
    m_nBkgIdx = m_config.BackgroundForLevel(levelIndex, m_nBkgIdx);
    m_nPresetIdx = m_config.NextLayout(m_nPresetIdx);
    SetEnvironment();
}

void DemoBackdrop::SetEnvironment()
{
    // The loader guarantees a background, a layout and valid order entries; an empty asset (never
    // loaded) shows nothing new.
    if (m_config.m_backgrounds.empty() || m_config.m_bkgObjectsPresets.empty()) return;
    const BackgroundConfig& background = m_config.m_backgrounds[static_cast<std::size_t>(m_nBkgIdx)];
    const BackgroundObjectsPresets& layout =
        m_config.m_bkgObjectsPresets[static_cast<std::size_t>(m_nPresetIdx)];

    for (const Twinkle& twinkle : m_twinkles)
        if (engine::Image* image = twinkle.image.Get()) image->SetColorKeepAlpha(background.m_starColor);
    if (engine::Image* image = m_bkgObj.Get()) image->SetSprite(background.m_background);

    const std::array<const std::string*, 4> pictures{&background.m_saturn, &background.m_moon,
                                                     &background.m_jupiter, &background.m_bigPlanet};
    const std::array<const TransformationPreset*, 4> places{&layout.m_saturn, &layout.m_moon,
                                                            &layout.m_jupiter, &layout.m_bigPlanet};
    const engine::Vec2 canvas = GetWorld().GetCanvasSize();
    for (std::size_t i = 0; i < m_planets.size(); ++i) {
        engine::Image* image = m_planets[i].Get();
        if (!image) continue;
        const TransformationPreset& place = *places[i];
        engine::RectTransform& rect = image->GetGameObject().Transform();
        rect.SetAnchoredPosition(EnvironmentConfig::ToCanvas(place.m_position, canvas));
        rect.SetLocalRotation(place.m_eulerRot.z);
        rect.SetLocalScale({place.m_scale.x, place.m_scale.y, 1.0f});
        image->SetSprite(*pictures[i]);
        image->GetGameObject().SetActive(true);
    }
    PlaceTwinkles();
}

void DemoBackdrop::PlaceTwinkles()
{
    // The planets' rectangles, turned and scaled, as boxes in canvas units (centre, half size).
    struct Box {
        engine::Vec2 centre, half;
    };
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < m_planets.size(); ++i) {
        const engine::Image* image = m_planets[i].Get();
        if (!image || !image->GetGameObject().IsActiveSelf()) continue;
        const engine::RectTransform& rect = image->GetGameObject().Transform();
        const float turn = rect.GetLocalRotation() * engine::kDegToRad;
        const float c = std::fabs(std::cos(turn));
        const float s = std::fabs(std::sin(turn));
        const engine::Vec3 scale = rect.GetLocalScale();
        const float w = 0.5f * kPlanetSizes[i].x * std::fabs(scale.x);
        const float h = 0.5f * kPlanetSizes[i].y * std::fabs(scale.y);
        boxes.push_back({rect.GetAnchoredPosition(), {c * w + s * h, s * w + c * h}});
    }
    const engine::Vec2 canvas = GetWorld().GetCanvasSize();
    const float clearance =
        std::max(kTwinkleClearance, kTwinkleClearancePixels / std::max(GetWorld().GetCanvasScale(), 1e-3f));
    auto isFree = [&](engine::Vec2 at, float reach) {
        const engine::Vec2 p{at.x * canvas.x, at.y * canvas.y};
        for (const Box& box : boxes)
            if (std::fabs(p.x - box.centre.x) < box.half.x + reach + clearance &&
                std::fabs(p.y - box.centre.y) < box.half.y + reach + clearance)
                return false;
        return true;
    };
    for (std::size_t i = 0; i < m_twinkles.size(); ++i) {
        const Twinkle& twinkle = m_twinkles[i];
        engine::Image* image = twinkle.image.Get();
        if (!image) continue;
        engine::Vec2 at = twinkle.home;
        bool found = isFree(at, twinkle.reach);
        for (int k = 0; k < kTwinklePlaces && !found; ++k) {
            at = {PlaceHash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(2 * k)),
                  PlaceHash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(2 * k + 1))};
            found = isFree(at, twinkle.reach);
        }
        engine::GameObject& star = image->GetGameObject();
        if (found) star.Transform().SetAnchors(at, at);
        star.SetActive(found);
    }
}

void DemoBackdrop::Update()
{
    const auto t = static_cast<float>(GetTime().TimeSinceStart());
    for (const Twinkle& twinkle : m_twinkles)
        if (engine::Image* image = twinkle.image.Get())
            image->SetAlpha(twinkle.base * (0.55f + 0.45f * std::sin(twinkle.phase + twinkle.speed * t)));
}
