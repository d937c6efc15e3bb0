/*
 * Ties the demo's symbol names to their classes, builds the scene as a clip and reports its state.
 * createScene registers the classes before it makes the clip, so its callers need no set-up call.
 */
#include "app/demo/Demo.h"

#include "app/demo/DemoBird.h"
#include "app/demo/DemoScene.h"
#include "platform/Runtime.h"

#include <nlohmann/json.hpp>

namespace gnorp::demo {

void registerSymbols()
{
    // A function-local static is initialised once, even with several threads arriving, so repeated
    // calls add nothing twice.
    static const bool registered = [] {
        platform::SymbolClasses::add("demo_scene", [] { return std::make_shared<DemoScene>(); });
        platform::SymbolClasses::add("demo_bird", [] { return std::make_shared<DemoBird>(); });
        platform::SymbolClasses::addStops({{"demo_box", {1, 2}}});
        return true;
    }();
    (void)registered;
}

std::shared_ptr<platform::MovieClip> createScene()
{
    registerSymbols();
    if (!platform::Runtime::get().assets().symbol("demo_scene")) return nullptr;
    auto scene = platform::createClip("demo_scene");
    scene->name = "demo";
    return scene;
}

platform::TraceObject state(const platform::DisplayObject& scene)
{
    // For a clip of another class the cast gives null, and the result is an empty object.
    const auto* demo = dynamic_cast<const DemoScene*>(&scene);
    return demo ? demo->state() : platform::TraceObject::object();
}

} // namespace gnorp::demo
