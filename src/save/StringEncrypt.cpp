#include "save/StringEncrypt.h"

#include <cstdint>
#include <optional>

#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/WorldLocal.h"
#include "save/SaveConfig.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr std::int64_t kSurrogateCount = 0x800;
constexpr std::int64_t kBasicPlaneCount = 0x10000 - kSurrogateCount; // scalar values below U+10000
constexpr char32_t kSupplementaryFirst = 0x10000;
constexpr std::int64_t kSupplementaryCount = 0x100000;

// The current world's table: each world starts with the built-in one.
std::vector<int>& KeyTable()
{
    static const engine::WorldLocal<std::vector<int>> keys{SaveConfig{}.m_scramblerKeys};
    return keys.Get();
}

// Decodes one code point from `text` at `pos`, advancing `pos`. Save text is never refused: a
// byte that starts no valid sequence (see engine::DecodeUtf8At) reads as U+FFFD and only that one
// byte is consumed; the next may start a valid sequence of its own.
char32_t DecodeOne(std::string_view text, std::size_t& pos)
{
    if (const std::optional<char32_t> c = engine::DecodeUtf8At(text, pos)) return *c;
    ++pos;
    return kReplacement;
}

std::int64_t Wrap(std::int64_t value, std::int64_t count)
{
    const std::int64_t wrapped = value % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

int UnitsOf(char32_t c)
{
    return c >= kSupplementaryFirst ? 2 : 1;
}

// Shifts every character of `text` from `pos` on, the key position counting UTF-16 code units.
void ShiftInto(std::string_view text, std::size_t pos, StringEncrypt::OffsetMode mode, std::string& out)
{
    const std::vector<int>& keys = KeyTable();
    std::size_t unit = 0;
    while (pos < text.size()) {
        const char32_t c = DecodeOne(text, pos);
        engine::AppendUtf8(StringEncrypt::CharOffset(c, keys[unit % keys.size()], mode), out);
        unit += static_cast<std::size_t>(UnitsOf(c));
    }
}

} // namespace

char32_t StringEncrypt::CharOffset(char32_t c, int offset, OffsetMode mode)
{
    if (c > 0x10FFFF || (c >= kSurrogateFirst && c <= 0xDFFF)) c = kReplacement;
    std::int64_t step = 0;
    if (mode == OffsetMode::Encrypt)
        step = offset;
    else if (mode == OffsetMode::Decrypt)
        step = -static_cast<std::int64_t>(offset);
    else
        return c;
    if (c >= kSupplementaryFirst)
        return static_cast<char32_t>(kSupplementaryFirst +
                                     Wrap(std::int64_t{c - kSupplementaryFirst} + step, kSupplementaryCount));
    // The basic plane without the surrogates, numbered 0..63487.
    const std::int64_t index = c < kSurrogateFirst ? std::int64_t{c} : std::int64_t{c} - kSurrogateCount;
    const std::int64_t moved = Wrap(index + step, kBasicPlaneCount);
    return static_cast<char32_t>(moved < kSurrogateFirst ? moved : moved + kSurrogateCount);
}

std::string StringEncrypt::Encrypt(std::string_view data)
{
    return Crypt(data, OffsetMode::Encrypt);
}

std::string StringEncrypt::Decrypt(std::string_view data)
{
    return Crypt(data, OffsetMode::Decrypt);
}

std::string StringEncrypt::Crypt(std::string_view data, OffsetMode mode)
{
    std::string out;
    if (mode == OffsetMode::Encrypt) {
        out.reserve(data.size() + VERSION_CODE.size());
        out.append(VERSION_CODE);
        ShiftInto(data, 0, mode, out);
        return out;
    }
    if (mode != OffsetMode::Decrypt) return out;
    // Skip the prefix: three code units, whatever they hold.
    std::size_t pos = 0;
    std::size_t skipped = 0;
    while (skipped < VERSION_CODE.size() && pos < data.size())
        skipped += static_cast<std::size_t>(UnitsOf(DecodeOne(data, pos)));
    if (skipped < VERSION_CODE.size()) return out;
    out.reserve(data.size() - pos);
    ShiftInto(data, pos, mode, out);
    return out;
}

std::size_t StringEncrypt::Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < text.size())
        units += static_cast<std::size_t>(UnitsOf(DecodeOne(text, pos)));
    return units;
}

void StringEncrypt::SetKeyTable(std::vector<int> keys)
{
    bool bUsable = !keys.empty();
    for (int key : keys)
        if (key < SaveConfig::c_nMinKey || key > SaveConfig::c_nMaxKey) bUsable = false;
    if (!bUsable) {
        engine::Log::Error("[BI.SaveService] Scrambler key table refused: it must hold numbers from {} to {}",
                           SaveConfig::c_nMinKey, SaveConfig::c_nMaxKey);
        return;
    }
    KeyTable() = std::move(keys);
}

const std::vector<int>& StringEncrypt::GetKeyTable()
{
    return KeyTable();
}
