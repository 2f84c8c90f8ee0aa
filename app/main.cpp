// The orbitra executable: reads the options and runs the desktop app.

#include <chrono>
#include <optional>

#include "App.h"
#include "AppOptionsParser.h"

int main(int argc, char** argv)
{
    const auto start = std::chrono::steady_clock::now();
    int exitCode = 0;
    std::optional<AppOptions> options = AppOptionsParser::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    App app(std::move(*options), start);
    return app.Run();
}
