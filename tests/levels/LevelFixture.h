#pragma once
// A level on a stage: the real asset library, a fresh runtime at 50 frames per second, a level layer, and a
// trace sink that keeps every line so tests can ask what the level dispatched and played, and when.
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "levels/AllLevels.h"
#include "levels/LevelRegistry.h"
#include "platform/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levels_test {

// One sound call as the sound service traced it: the operation, its number and the class it started.
struct SoundCall {
    std::string op;
    int n = 0;
    std::string cls;
    bool operator==(const SoundCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SoundCall& s)
{
    return os << s.op << "(" << s.n << (s.cls.empty() ? "" : ", " + s.cls) << ")";
}

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        failOnRuntimeErrors();
        trace_.clear();
        level_.reset();
        destroyed_ = false;
        PhisicConstants::resetDefaults();
        Zvuki::resetDefaults();
        auto& rt = platform::Runtime::reset(library());
        rt.stage().frameRate = 50;
        layer_ = std::make_shared<platform::Sprite>();
        rt.stage().addChild(layer_);
        rt.trace().setSink([this](const platform::TraceObject& line) { trace_.push_back(line); });
    }

    void TearDown() override
    {
        failOnRuntimeErrors();
        if (level_ && !destroyed_) level_->destroy();
        level_.reset();
        platform::Runtime::get().trace().setSink(nullptr);
    }

    // The next row of a table test, or the next part of a test, on a fresh stage: the level on the stage is
    // ended as at the end of a test (its destroy, unless the test destroyed it; no runtime error left), then
    // the stage and the test's own start (its fixture's SetUp) are made again.
    void freshStage()
    {
        TearDown();
        SetUp();
    }

    static const platform::AssetLibrary& library()
    {
        static const platform::AssetLibrary lib =
            platform::AssetLibrary::loadDirectory(platform::AssetLibrary::locate());
        return lib;
    }

    // Constructs the level class as the shell does: lock cleared, then the class by number on the layer.
    std::shared_ptr<AllLevels> start(int classNumber)
    {
        PhisicConstants::HINTS_BOO = false;
        level_ = createLevel(classNumber, layer_.get());
        if (!level_) ADD_FAILURE() << "no level class " << classNumber << " registered";
        return level_;
    }

    void destroy()
    {
        level_->destroy();
        destroyed_ = true;
    }

    // The shell's hint request: it sets the lock, then asks the level.
    void requestHint()
    {
        ASSERT_FALSE(PhisicConstants::HINTS_BOO) << "the hint button refuses while the lock is set";
        PhisicConstants::HINTS_BOO = true;
        level_->START_HINT();
    }

    platform::MovieClip& scene() const { return platform::deref(level_->_sprite, "scene"); }

    // A child by a dotted path from the scene clip: "strat.strat_m.legs_push".
    platform::DisplayObject& at(std::string_view path) const
    {
        platform::DisplayObjectContainer* node = &scene();
        platform::DisplayObject* found = node;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t dot = path.find('.', start);
            std::string_view part = path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
            if (!node) throw platform::NullReferenceError("not a container on the way to " + std::string(path));
            found = &node->child(part);
            node = dynamic_cast<platform::DisplayObjectContainer*>(found);
            if (dot == std::string_view::npos) break;
            start = dot + 1;
        }
        return *found;
    }
    platform::MovieClip& clip(std::string_view path) const { return at(path).asClip(); }
    int frame(std::string_view path) const { return clip(path).currentFrame(); }
    int hintFrame() const { return frame("hint"); }

    // The stage point in the middle of an object's own rectangle, checked to be where a press lands on it.
    platform::Point centreOf(std::string_view path) const
    {
        auto& obj = at(path);
        platform::Rect r = obj.ownStageRect();
        EXPECT_FALSE(r.empty()) << path << " has no rectangle to press";
        platform::Point p{r.x + r.width / 2, r.y + r.height / 2};
        EXPECT_EQ(platform::Runtime::get().hitTarget(p.x, p.y), &obj)
            << path << " is covered by another object at its centre";
        return p;
    }

    void press(std::string_view path)
    {
        auto p = centreOf(path);
        platform::Runtime::get().mouseDown(p.x, p.y);
    }
    void release(std::string_view path)
    {
        auto p = centreOf(path);
        platform::Runtime::get().mouseUp(p.x, p.y);
    }
    // A tap: press and release on the same spot.
    void tap(std::string_view path)
    {
        auto p = centreOf(path);
        platform::Runtime::get().mouseDown(p.x, p.y);
        platform::Runtime::get().mouseUp(p.x, p.y);
    }
    // A drag: presses the object at its centre, holds `held` frames, and moves the pointer by (dx, dy) in one
    // move; the pointer stays down. Returns the press point. To bring a dragged clip's registration point to
    // (x, y), move by (x - clip.x, y - clip.y).
    platform::Point pressAndMove(std::string_view path, double dx, double dy = 0, int held = 0)
    {
        auto p = centreOf(path);
        auto& rt = platform::Runtime::get();
        rt.mouseDown(p.x, p.y);
        ticks(held);
        rt.mouseMove(p.x + dx, p.y + dy);
        return p;
    }
    // Moves the pointer by (dx, dy) from where it is; a press stays held.
    void movePointerBy(double dx, double dy)
    {
        auto& rt = platform::Runtime::get();
        const auto p = rt.pointer();
        rt.mouseMove(p.x + dx, p.y + dy);
    }
    // Releases the pointer where it is.
    void releasePointer()
    {
        const auto p = platform::Runtime::get().pointer();
        platform::Runtime::get().mouseUp(p.x, p.y);
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) platform::Runtime::get().tick();
    }

    // Ticks until the level dispatches `type`; the number of ticks it took, or nullopt after `limit` ticks.
    std::optional<int> ticksUntilEvent(std::string_view type, int limit = 5000)
    {
        std::size_t seen = events().size();
        for (int i = 1; i <= limit; ++i) {
            platform::Runtime::get().tick();
            auto ev = events();
            for (std::size_t k = seen; k < ev.size(); ++k) {
                if (ev[k] == type) return i;
            }
            seen = ev.size();
        }
        return std::nullopt;
    }

    // The game events dispatched so far, in order ("Win", "Loose", "TakeKey").
    std::vector<std::string> events() const
    {
        std::vector<std::string> out;
        for (const auto& line : trace_) {
            if (line.contains("ev")) out.push_back(line["ev"].get<std::string>());
        }
        return out;
    }

    // The sound calls so far, or only those of one operation ("PLAY_PROMO").
    std::vector<SoundCall> sounds(std::string_view op = {}) const
    {
        std::vector<SoundCall> out;
        for (const auto& line : trace_) {
            if (!line.contains("snd")) continue;
            SoundCall s{line["snd"].get<std::string>(), line.value("n", 0), line.value("cls", std::string())};
            if (op.empty() || s.op == op) out.push_back(std::move(s));
        }
        return out;
    }
    // The effects played so far, by number.
    std::vector<int> effects() const
    {
        std::vector<int> out;
        for (const auto& s : sounds("PLAY_PROMO")) out.push_back(s.n);
        return out;
    }

    // A library symbol built on the level layer, the way a scene's timeline places it.
    std::shared_ptr<platform::MovieClip> onStage(std::string_view symbol)
    {
        auto clip = platform::createClip(symbol);
        layer_->addChild(clip);
        return clip;
    }
    static std::vector<int> range(int from, int to)
    {
        std::vector<int> v;
        for (int f = from; f <= to; ++f) v.push_back(f);
        return v;
    }

    // Checks of the scene symbols the level classes rely on; each builds the symbol and takes it away again.

    // Each of `children` is there on every frame of the symbol.
    void expectChildrenOnEveryFrame(const char* symbol, const std::vector<const char*>& children)
    {
        auto clip = onStage(symbol);
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            for (const char* name : children) {
                EXPECT_NE(clip->getChildByName(name), nullptr) << symbol << " frame " << f << ": " << name;
            }
        }
        layer_->removeChild(clip);
    }

    // Played from `from`, the clip reaches `stopsAt` and rests there. A stop before `from` is reached by
    // playing on past the last frame and wrapping to frame 1.
    void expectRunStopsAt(const char* symbol, int from, int stopsAt)
    {
        SCOPED_TRACE(std::string(symbol) + " from " + std::to_string(from));
        auto clip = onStage(symbol);
        clip->gotoAndPlay(from);
        ticks(stopsAt >= from ? stopsAt - from : clip->totalFrames() - from + stopsAt);
        EXPECT_EQ(clip->currentFrame(), stopsAt);
        ticks(3);
        EXPECT_EQ(clip->currentFrame(), stopsAt) << "rests there";
        layer_->removeChild(clip);
    }

    // The clip rests on frame 1 when built, and on each of `frames` when sent there playing.
    void expectFramesHold(const char* symbol, const std::vector<int>& frames)
    {
        auto clip = onStage(symbol);
        EXPECT_EQ(clip->currentFrame(), 1) << symbol;
        ticks(2);
        EXPECT_EQ(clip->currentFrame(), 1) << symbol << " rests on frame 1 when built";
        for (int f : frames) {
            // Entering the frame from elsewhere runs its script; a goto to the frame shown would not.
            clip->gotoAndStop(f == 1 ? clip->totalFrames() : 1);
            clip->gotoAndPlay(f);
            ticks(2);
            EXPECT_EQ(clip->currentFrame(), f) << symbol;
        }
        layer_->removeChild(clip);
    }

    // The overlay on `frame` shows something, and a press in its middle reaches what lies under it.
    void expectOverlayLetsPressesThrough(const char* sceneSymbol, const char* overlayName, int frame)
    {
        SCOPED_TRACE(std::string(sceneSymbol) + " " + overlayName + " frame " + std::to_string(frame));
        auto scene = onStage(sceneSymbol);
        auto& overlay = scene->clip(overlayName);
        overlay.gotoAndStop(frame);
        const platform::Rect r = overlay.stageBounds();
        EXPECT_FALSE(r.empty()) << "the overlay shows something";
        const auto* hit = platform::Runtime::get().hitTarget(r.x + r.width / 2, r.y + r.height / 2);
        EXPECT_NE(hit, nullptr);
        if (hit) {
            EXPECT_FALSE(overlay.contains(*hit)) << "hit " << hit->name;
        }
        layer_->removeChild(scene);
    }

    void clearTrace() { trace_.clear(); }
    void expectRuntimeErrors() { expectErrors_ = true; }
    const std::vector<platform::TraceObject>& traceLines() const { return trace_; }

    std::shared_ptr<platform::Sprite> layer_;
    std::shared_ptr<AllLevels> level_;

private:
    // A null reference inside a level is swallowed by the platform; in a test it is always a fault (a
    // missing child in the scene, a handler reaching a clip that is gone).
    void failOnRuntimeErrors() const
    {
        if (expectErrors_) return;
        for (const auto& line : trace_) {
            if (line.contains("error")) ADD_FAILURE() << "unexpected runtime error: " << line.dump();
        }
    }

    std::vector<platform::TraceObject> trace_;
    bool destroyed_ = false;
    bool expectErrors_ = false;
};

} // namespace levels_test
