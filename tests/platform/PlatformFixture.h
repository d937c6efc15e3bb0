#pragma once
// Shared helpers of the platform's tests: a fresh runtime per test, symbols built in code, and a record of
// every trace line so a test can assert that no error was swallowed.
#include "platform/MovieClip.h"
#include "platform/Runtime.h"
#include "platform/testing/SymbolBuilders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform::testing {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { resetWith({}); }
    void TearDown() override { Runtime::reset(); }

    Runtime& resetWith(std::vector<SymbolDef> symbols)
    {
        AssetLibrary lib;
        for (auto& def : symbols) lib.addSymbol(std::move(def));
        Runtime& rt = Runtime::reset(std::move(lib));
        lines.clear();
        rt.trace().setSink([this](const TraceObject& line) { lines.push_back(line); });
        return rt;
    }
    Runtime& rt() { return Runtime::get(); }
    void add(SymbolDef def) { rt().mutableAssets().addSymbol(std::move(def)); }

    std::vector<std::string> errors() const
    {
        std::vector<std::string> out;
        for (const auto& line : lines) {
            if (line.contains("error")) out.push_back(line["error"].get<std::string>());
        }
        return out;
    }

    std::vector<TraceObject> lines;
};

} // namespace platform::testing
