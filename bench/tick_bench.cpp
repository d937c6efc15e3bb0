// One tick of a level-sized scene: about 200 clips on timelines (some playing, some rebinding children as
// their frames change, some with frame scripts) and 50 ENTER_FRAME listeners.
#include "platform/MovieClip.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/testing/SymbolBuilders.h"

#include <benchmark/benchmark.h>

namespace {

using platform::Placement;
using platform::SymbolDef;

using platform::testing::clipAt;

SymbolDef symbol(std::string name, int frames, bool drawn, std::vector<Placement> children = {})
{
    SymbolDef d;
    d.name = std::move(name);
    d.frames = frames;
    d.look.drawn = drawn;
    d.look.rect = {0, 0, 40, 40};
    d.look.color = 0x336699;
    d.mouseEnabled = drawn;
    d.placements = std::move(children);
    return d;
}

// A clip with a script every sixth frame, like an animation that signals its keyframes.
class ScriptedAnim : public platform::MovieClip {
public:
    ScriptedAnim()
    {
        addFrameScript({{0, [this] { ++hits; }}, {5, [this] { ++hits; }}, {11, [this] { ++hits; }},
                        {17, [this] { ++hits; }}});
    }
    int hits = 0;
};

struct Scene {
    std::shared_ptr<platform::MovieClip> root;
    std::vector<std::shared_ptr<int>> counters;
    int clips = 0;
};

// 10 groups. Each group: 12 looping 24-frame clips, 4 scripted ones, 2 one-frame props, and 2 children
// that swap at frame 13 (timeline rebinding). With the groups themselves and the root: about 210 clips.
Scene buildScene()
{
    platform::AssetLibrary lib;
    lib.addSymbol(symbol("b_anim", 24, true));
    lib.addSymbol(symbol("b_scripted", 24, true));
    lib.addSymbol(symbol("b_prop", 1, true));
    std::vector<Placement> group;
    for (int i = 0; i < 12; ++i) group.push_back(clipAt("anim" + std::to_string(i), "b_anim", 1, 24, i * 10.0, 0));
    for (int i = 0; i < 4; ++i) group.push_back(clipAt("s" + std::to_string(i), "b_scripted", 1, 24, i * 10.0, 50));
    for (int i = 0; i < 2; ++i) group.push_back(clipAt("prop" + std::to_string(i), "b_prop", 1, 24, i * 10.0, 90));
    group.push_back(clipAt("early", "b_prop", 1, 12, 0, 120));
    group.push_back(clipAt("late", "b_prop", 13, 24, 0, 120));
    lib.addSymbol(symbol("b_group", 24, false, group));
    std::vector<Placement> groups;
    for (int g = 0; g < 10; ++g) groups.push_back(clipAt("g" + std::to_string(g), "b_group", 1, 1, g * 90.0, 100));
    lib.addSymbol(symbol("b_level", 1, false, groups));

    platform::SymbolClasses::add("b_scripted", [] { return std::make_shared<ScriptedAnim>(); });
    auto& rt = platform::Runtime::reset(std::move(lib));
    Scene scene;
    scene.root = platform::createClip("b_level");
    rt.stage().addChild(scene.root);

    // 50 ENTER_FRAME listeners on clips spread over the scene.
    int n = 0;
    for (int g = 0; g < 10; ++g) {
        auto& grp = scene.root->clip("g" + std::to_string(g));
        for (int i = 0; i < 5; ++i, ++n) {
            auto counter = std::make_shared<int>(0);
            scene.counters.push_back(counter);
            grp.clip("anim" + std::to_string(i))
                .addEventListener(platform::Event::ENTER_FRAME, platform::ListenerKey::tagged(counter.get(), 0),
                                  [counter](platform::Event&) { ++*counter; });
        }
    }
    std::function<void(const platform::DisplayObject&)> count = [&](const platform::DisplayObject& o) {
        if (dynamic_cast<const platform::MovieClip*>(&o)) ++scene.clips;
        if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o)) {
            for (const auto& child : c->children()) count(*child);
        }
    };
    count(*scene.root);
    return scene;
}

void BM_TickLevelSizedScene(benchmark::State& state)
{
    Scene scene = buildScene();
    auto& rt = platform::Runtime::get();
    for (auto _ : state) rt.tick();
    benchmark::DoNotOptimize(*scene.counters.front());
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    state.counters["clips"] = scene.clips;
    state.counters["enter_frame_listeners"] = static_cast<double>(scene.counters.size());
    platform::Runtime::reset();
}
BENCHMARK(BM_TickLevelSizedScene);

} // namespace

BENCHMARK_MAIN();
