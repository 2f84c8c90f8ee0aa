#include "app/platform/DesktopAnalyticsFile.h"

#include <fstream>
#include <stdexcept>
#include <type_traits>
#include <variant>

void DesktopAnalyticsFile::Append(const engine::OrderedJson& record)
{
    // Invalid UTF-8 in a name or value is replaced rather than refused: the event still counts.
    const std::string line =
        record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::lock_guard lock(m_mutex);
    std::ofstream file(m_path, std::ios::binary | std::ios::app);
    if (!file) throw std::runtime_error("cannot open " + m_path.string() + " for appending");
    file.write(line.data(), static_cast<std::streamsize>(line.size()));
    file.flush();
    if (!file) throw std::runtime_error("cannot write to " + m_path.string());
}

bool DesktopAnalyticsFile::CanAppend() const
{
    std::lock_guard lock(m_mutex);
    std::ofstream file(m_path, std::ios::binary | std::ios::app);
    return static_cast<bool>(file);
}

engine::OrderedJson DesktopAnalyticsFile::ToJson(const AnalyticsValue& value)
{
    return std::visit(
        [](const auto& held) -> engine::OrderedJson {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else
                return engine::ToJson(held); // floats with the fewest digits that read back the same
        },
        value);
}
