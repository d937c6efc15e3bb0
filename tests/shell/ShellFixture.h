#pragma once
// The shell on a stage: the real asset library, a fresh runtime and game state, a store directory of its own,
// and a trace sink that keeps every line. start() creates the document object the way the runtime does and
// puts it on the stage; taps go through the runtime's hit test, so a covered button cannot be pressed.
#include "app/runner/Runner.h"
#include "core/MyInterface.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "platform/Document.h"
#include "platform/Runtime.h"
#include "shell/MainMenu.h"
#include "shell/game61.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell_test {

using platform::Value;

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        storeDir_ = std::filesystem::temp_directory_path() /
                    ("gnorp-shell-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(storeDir_);
        std::filesystem::create_directories(storeDir_);
        resetWorld();
    }

    void TearDown() override
    {
        if (!expectErrors_) {
            for (const auto& line : trace_) {
                if (line.contains("error")) ADD_FAILURE() << "unexpected runtime error: " << line.dump();
            }
        }
        document_.reset();
        platform::Runtime::get().trace().setSink(nullptr);
        platform::Runtime::reset();
        std::filesystem::remove_all(storeDir_);
    }

    // A fresh runtime and game state over the same store directory: the next start() is a new run of the app.
    void resetWorld()
    {
        document_.reset();
        trace_.clear();
        if (auto& reset = platform::documentHooks().resetGameState) reset();
        auto& rt = platform::Runtime::reset(library(), device_);
        rt.setStoreDirectory(storeDir_);
        rt.seed(1);
        rt.trace().setSink([this](const platform::TraceObject& line) { trace_.push_back(line); });
    }

    static const platform::AssetLibrary& library()
    {
        static const platform::AssetLibrary lib =
            platform::AssetLibrary::loadDirectory(platform::AssetLibrary::locate());
        return lib;
    }

    // ---- the store ------------------------------------------------------------------------------------------

    void writeStore(const Value::Array& info) { platform::store::save(storeDir_, "pelk8", {{"info", Value(info)}}); }
    void writeStoreValue(const Value& info) { platform::store::save(storeDir_, "pelk8", {{"info", info}}); }
    bool storeExists() const { return std::filesystem::exists(storeDir_ / "pelk8.json"); }
    // The array on disk (empty when there is none).
    Value::Array storedArray() const
    {
        auto loaded = platform::store::load(storeDir_, "pelk8");
        auto it = loaded.data.find("info");
        return it != loaded.data.end() && it->second.isArray() ? it->second.asArray() : Value::Array{};
    }

    // A save array as the game itself writes it: opened position 1, stock 1000, everything else 0 or false.
    static Value::Array savedArray()
    {
        Value::Array a(66, Value(0));
        a[0] = 1;
        a[1] = 1000;
        a[2] = false;
        a[56] = false;
        a[62] = true;
        a[64] = true;
        return a;
    }

    // ---- the run --------------------------------------------------------------------------------------------

    game61& start()
    {
        auto doc = platform::documentHooks().createDocument();
        document_ = std::dynamic_pointer_cast<game61>(doc);
        EXPECT_TRUE(document_) << "the registered document is not a game61";
        platform::Runtime::get().stage().addChild(doc);
        return *document_;
    }
    game61& game() const { return *document_; }
    MainMenu& menu() const { return platform::deref(document_->_MainMenu, "_MainMenu"); }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) platform::Runtime::get().tick();
    }

    // The visible object a name path names, found as a script's target is: null when none, a failure when the
    // path names several.
    platform::DisplayObject* find(std::string_view path) const
    {
        return gnorp::findVisible(path, platform::Runtime::get());
    }
    platform::DisplayObject& at(std::string_view path) const
    {
        auto* found = find(path);
        if (!found) throw platform::NullReferenceError("nothing visible named " + std::string(path));
        return *found;
    }
    platform::MovieClip& clip(std::string_view path) const { return at(path).asClip(); }
    int frame(std::string_view path) const { return clip(path).currentFrame(); }
    std::string text(std::string_view path) const { return at(path).asTextField().text; }

    // The centre of the object's own rectangle; fails the test when something else would take the press there.
    platform::Point centreOf(std::string_view path) const
    {
        auto& obj = at(path);
        platform::Rect r = obj.ownStageRect();
        EXPECT_FALSE(r.empty()) << path << " has no rectangle to press";
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Taps where the object is; returns the object the runtime delivered the press to.
    platform::DisplayObject* tap(std::string_view path)
    {
        auto p = centreOf(path);
        auto& rt = platform::Runtime::get();
        auto* hit = rt.hitTarget(p.x, p.y);
        rt.mouseDown(p.x, p.y);
        rt.mouseUp(p.x, p.y);
        return hit;
    }

    // Ticks until a game event of this type is dispatched; the tick it came with, counted from 1.
    std::optional<int> ticksUntilEvent(std::string_view type, int limit = 200)
    {
        std::size_t seen = trace_.size();
        for (int i = 1; i <= limit; ++i) {
            platform::Runtime::get().tick();
            for (std::size_t k = seen; k < trace_.size(); ++k) {
                if (trace_[k].contains("ev") && trace_[k]["ev"] == type) return i;
            }
            seen = trace_.size();
        }
        return std::nullopt;
    }

    std::vector<std::string> events() const { return field("ev"); }
    std::vector<std::string> traceTexts() const { return field("trace"); }
    std::vector<std::string> urls() const { return field("url"); }
    // The repairs start-up made to a stored array, as traced.
    std::vector<std::string> repairs() const
    {
        std::vector<std::string> out;
        for (const auto& t : traceTexts()) {
            if (t.rfind("save array: ", 0) == 0) out.push_back(t);
        }
        return out;
    }
    std::vector<platform::TraceObject> saves() const
    {
        std::vector<platform::TraceObject> out;
        for (const auto& line : trace_) {
            if (line.contains("save")) out.push_back(line["save"]);
        }
        return out;
    }
    // Counts of a game event type in the trace.
    int count(std::string_view type) const
    {
        int n = 0;
        for (const auto& e : events()) n += e == type;
        return n;
    }
    // Calls of the sound service with this sound number: of one operation (PLAY, PLAY_PROMO, ...), or of any.
    int sounds(const char* op, int number) const
    {
        int n = 0;
        for (const auto& line : trace_) {
            n += line.contains("snd") && (!op || line["snd"] == op) && line.value("n", -1) == number;
        }
        return n;
    }
    int sounds(int number) const { return sounds(nullptr, number); }
    // The interface clicks played so far (sound service PLAY with 1).
    int clicks() const { return sounds("PLAY", 1); }
    // Index of the first trace line that has `key` (with `value` when given); -1 when none.
    int lineOf(const std::string& key, const std::optional<std::string>& value = std::nullopt) const
    {
        for (std::size_t i = 0; i < trace_.size(); ++i) {
            if (trace_[i].contains(key) && (!value || (trace_[i][key].is_string() && trace_[i][key] == *value))) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void clearTrace() { trace_.clear(); }
    void expectRuntimeErrors() { expectErrors_ = true; }

    platform::DeviceSettings device_;
    std::shared_ptr<game61> document_;
    std::vector<platform::TraceObject> trace_;
    std::filesystem::path storeDir_;

private:
    std::vector<std::string> field(const char* key) const
    {
        std::vector<std::string> out;
        for (const auto& line : trace_) {
            if (line.contains(key) && line[key].is_string()) out.push_back(line[key].get<std::string>());
        }
        return out;
    }

    bool expectErrors_ = false;
};

} // namespace shell_test
