#pragma once

// A drawn rectangle: a sprite from the front end's procedural atlas, or a built-in shape when it has
// no sprite, tinted by its colour. A filled image shows only part of itself (a timer's sweep, a
// progress bar). It catches the pointer by default. It only holds state; the front end draws it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Graphic.h"

namespace engine {

// What an image without a sprite draws: the whole rectangle, or the ellipse inscribed in it.
enum class ImageShape : std::uint8_t { Rectangle, Ellipse };

// Simple draws the whole image; Filled draws the part given by the fill method and amount.
enum class ImageType : std::uint8_t { Simple, Filled };

enum class FillMethod : std::uint8_t {
    Horizontal, // a bar growing from the left or right edge
    Vertical,   // a bar growing from the bottom or top edge
    Radial360,  // a pie sweep round the centre
};

// Where a fill starts. Radial360 starts at this edge's midpoint; Horizontal reads Right as "from the
// right edge" and anything else as from the left; Vertical reads Top as "from the top" and anything
// else as from the bottom.
enum class FillOrigin : std::uint8_t { Bottom, Right, Top, Left };

// A gap left open in a band picture (a ring with a cut): centred `centreDegrees` counter-clockwise
// from the picture's own +x axis, in the picture's frame (so it turns with the picture), and
// `widthDegrees` wide.
struct BandGap {
    float centreDegrees = 0.0f;
    float widthDegrees = 0.0f;
    bool operator==(const BandGap&) const = default;
};

class Image : public Graphic {
public:
    Image() : Graphic(true) {}
    explicit Image(std::string sprite) : Graphic(true), m_sprite(std::move(sprite)) {}

    // --- What is drawn ---------------------------------------------------------------------
    // The atlas name of the sprite; empty draws the shape instead. Names the atlas does not know
    // are the front end's to report.
    const std::string& GetSprite() const { return m_sprite; }
    // Copies into the name already held, so a look that switches between names (a ring's normal
    // and glowing pictures) allocates only the first time.
    void SetSprite(std::string_view sprite) { m_sprite.assign(sprite.data(), sprite.size()); }
    bool HasSprite() const { return !m_sprite.empty(); }
    ImageShape GetShape() const { return m_shape; }
    void SetShape(ImageShape shape) { m_shape = shape; }
    // Fit the sprite inside the rectangle keeping its proportions instead of stretching it.
    bool GetPreserveAspect() const { return m_bPreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_bPreserveAspect = preserve; }

    // The gaps of a band picture, as plain data the front end draws (it leaves them out of the
    // band); empty for every other picture. Whoever cuts the picture keeps them up to date: the
    // board writes a ring's whenever its cuts are built or turned (GameRingCut::ShowGaps).
    const std::vector<BandGap>& GetGaps() const { return m_gaps; }
    void SetGaps(std::vector<BandGap> gaps) { m_gaps = std::move(gaps); }

    // --- Fill ------------------------------------------------------------------------------
    // Defaults: Simple; when Filled, a clockwise Radial360 from the top, fully filled.
    ImageType GetType() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    // Radial only: the sweep runs clockwise on screen (y up) from the origin.
    bool GetFillClockwise() const { return m_bFillClockwise; }
    void SetFillClockwise(bool clockwise) { m_bFillClockwise = clockwise; }
    // The filled fraction in [0, 1]; values outside are clamped, NaN reads as 0.
    float GetFillAmount() const { return m_fFillAmount; }
    void SetFillAmount(float amount) { m_fFillAmount = ClampChannel(amount); }

    // The part to draw, worked out once here so every front end reads the fill the same way.
    // A radial sweep: its start in degrees counter-clockwise from the +x axis (Right 0, Top 90,
    // Left 180, Bottom 270) and its signed extent (negative when clockwise), -360..360.
    float GetRadialStartDegrees() const;
    float GetRadialSweepDegrees() const;
    // The filled part of the rectangle as fractions (0..1 from the lower-left corner). The whole
    // rectangle for Simple and for Radial360 (whose shape is the sweep above).
    void GetFillRect(Vec2& min, Vec2& max) const;

private:
    std::string m_sprite;
    ImageShape m_shape = ImageShape::Rectangle;
    bool m_bPreserveAspect = false;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    FillOrigin m_fillOrigin = FillOrigin::Top;
    bool m_bFillClockwise = true;
    float m_fFillAmount = 1.0f;
    std::vector<BandGap> m_gaps;
};

} // namespace engine
