#pragma once
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/MovieClip.h"
#include "platform/Stage.h"
#include "platform/Trace.h"

#include <memory>

namespace gnorp::demo {

// The demo's one scene: a bird that flies when its zone is tapped (counting taps), a bell that rings and
// answers a little over half a second later, a box that opens and closes, a slider that is dragged, and a clock that counts
// seconds of ticks. Deactivation saves the tap count.
class DemoScene : public platform::MovieClip {
public:
    DemoScene();
    ~DemoScene() override;

    platform::TraceObject state() const;

private:
    void frame1();
    void clickBird(platform::MouseEvent& e);
    void clickBell(platform::MouseEvent& e);
    void clickBox(platform::MouseEvent& e);
    void pressSlider(platform::MouseEvent& e);
    void releaseAnywhere(platform::MouseEvent& e);
    void onBoxEvent(platform::Event& e);
    void onEnterFrame(platform::Event& e);
    void onDeactivate(platform::Event& e);
    void onActivate(platform::Event& e);

    int taps_ = 0;
    int frames_ = 0;
    bool dragging_ = false;
    std::shared_ptr<platform::EventDispatcher> events_;
    std::weak_ptr<platform::Stage> stage_;
};

} // namespace gnorp::demo
