#pragma once
// A frame of a library symbol named in the library (the symbol's "frameNames"), as game code names it:
//
//   const platform::FrameName rocketLaunch{"lvl12_rocket", "launch"};
//   sprite()("rocket").gotoAndPlay(rocketLaunch);
//
// Declare them at namespace scope. Every one alive is listed, so a start can check all of them against the
// library before anything plays (problems()) instead of finding a mistyped name when a player reaches it.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AssetLibrary;

class FrameName {
public:
    FrameName(std::string_view symbol, std::string_view name);
    ~FrameName();
    FrameName(const FrameName&) = delete;
    FrameName& operator=(const FrameName&) = delete;

    const std::string& symbol() const { return symbol_; }
    const std::string& name() const { return name_; }

    // One message per FrameName alive (made and ended on the main thread only: statics, tests) that the
    // library does not hold, naming the symbol and the name: a symbol the library lacks, or a name its symbol
    // does not give a frame.
    static std::vector<std::string> problems(const AssetLibrary& library);

private:
    std::string symbol_;
    std::string name_;
};

} // namespace platform
