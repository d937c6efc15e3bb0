#pragma once
// How a run of the program ends: its exit codes, and the error that ends a run with one of them.
#include <stdexcept>
#include <string>

namespace gnorp {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;      // the environment failed: assets, store directory, trace file
inline constexpr int kExitScriptError = 2;  // the script is wrong or the run broke one of its limits
inline constexpr int kExitUsage = 64;       // bad command line

// A set-up or run that cannot go on; the message is complete and ends the program with `exitCode`.
class RunError : public std::runtime_error {
public:
    RunError(const std::string& message, int code) : std::runtime_error(message), exitCode(code) {}
    int exitCode;
};

} // namespace gnorp
