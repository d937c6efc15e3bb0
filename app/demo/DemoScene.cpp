/*
 * Turns presses on the scene's child clips into changes of their frames, the text fields and the
 * counters. frame1 attaches the listeners, so nothing reacts until the first frame's script has
 * run. The box reports through the scene's own dispatcher, whose listener writes the status text,
 * while the bell writes it directly. A slider drag spans two handlers, joined by a flag.
 */
#include "app/demo/DemoScene.h"

#include "app/demo/DemoEvent.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/SharedObject.h"
#include "platform/Sound.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace gnorp::demo {

using platform::DisplayObject;
using platform::Event;
using platform::MouseEvent;

DemoScene::DemoScene() : events_(std::make_shared<platform::EventDispatcher>())
{
    addFrameScript({{0, [this] { frame1(); }}});
}

// stage_ stays empty until frame1 sets it, so a scene destroyed before then, or after its stage,
// removes nothing.
DemoScene::~DemoScene()
{
    // The stage may outlive the scene (a new run replaces it): leave nothing there pointing at it.
    if (auto stage = stage_.lock()) {
        stage->removeEventListener(Event::DEACTIVATE, this, &DemoScene::onDeactivate);
        stage->removeEventListener(Event::ACTIVATE, this, &DemoScene::onActivate);
    }
}

platform::TraceObject DemoScene::state() const
{
    return {{"taps", taps_},
            {"frames", frames_},
            {"bird", clip("bird").currentFrame()},
            {"box", clip("box").currentFrame()},
            {"status", textField("status").text},
            {"clock", textField("clock").text}};
}

void DemoScene::frame1()
{
    clip("z_bird").addEventListener(MouseEvent::MOUSE_DOWN, this, &DemoScene::clickBird);
    clip("z_bell").addEventListener(MouseEvent::MOUSE_DOWN, this, &DemoScene::clickBell);
    clip("box").clip("z_button").addEventListener(MouseEvent::MOUSE_DOWN, this, &DemoScene::clickBox);
    clip("slider").addEventListener(MouseEvent::MOUSE_DOWN, this, &DemoScene::pressSlider);
    // The scene's background takes presses, so every release on the scene bubbles here.
    addEventListener(MouseEvent::MOUSE_UP, this, &DemoScene::releaseAnywhere);
    events_->addEventListener(DemoEvent::BOX_OPENED, this, &DemoScene::onBoxEvent);
    events_->addEventListener(DemoEvent::BOX_CLOSED, this, &DemoScene::onBoxEvent);
    addEventListener(Event::ENTER_FRAME, this, &DemoScene::onEnterFrame);
    // Held weakly, so the scene does not keep a replaced stage alive.
    stage_ = platform::Runtime::get().stagePtr();
    stage_.lock()->addEventListener(Event::DEACTIVATE, this, &DemoScene::onDeactivate);
    stage_.lock()->addEventListener(Event::ACTIVATE, this, &DemoScene::onActivate);
    stop();
}

void DemoScene::clickBird(MouseEvent&)
{
    ++taps_;
    textField("taps").text = std::to_string(taps_);
    // Starting at frame 2 passes over the stop on frame 1; a tap during a flight starts it again
    // from there.
    clip("bird").gotoAndPlay(2);
}

void DemoScene::clickBell(MouseEvent&)
{
    platform::Sound("demo_bell").play();
    textField("status").text = "ringing";
    // The answer comes a little over half a second later, and may come after the scene is gone.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    platform::setTimeout(
        [self] {
            // The cast holds because the pointer was taken from this very scene; the lock keeps
            // the scene alive while the text is set.
            if (auto scene = self.lock()) static_cast<DemoScene&>(*scene).textField("status").text = "ding";
        },
        520);
}

void DemoScene::clickBox(MouseEvent&)
{
    auto& box = clip("box");
    // Read before the clip moves, since the same answer picks both the new frame and the event:
    // from frame 1 the box goes to 2 and reports opened, from frame 2 it goes back to 1 and
    // reports closed.
    bool opening = box.currentFrame() == 1;
    box.gotoAndStop(opening ? 2 : 1);
    DemoEvent e(opening ? DemoEvent::BOX_OPENED : DemoEvent::BOX_CLOSED);
    events_->dispatchEvent(e);
}

void DemoScene::onBoxEvent(Event& e)
{
    textField("status").text = e.type == DemoEvent::BOX_OPENED ? "open" : "closed";
}

void DemoScene::pressSlider(MouseEvent&)
{
    clip("slider").startDrag();
    dragging_ = true;
}

void DemoScene::releaseAnywhere(MouseEvent&)
{
    // Releases after a tap on the bird, bell or box come here too; without the flag each would
    // trace a slider position.
    if (!dragging_) return;
    dragging_ = false;
    auto& slider = clip("slider");
    slider.stopDrag();
    platform::trace("slider at " + std::to_string(std::lround(slider.x)) + ", " +
                    std::to_string(std::lround(slider.y)));
}

void DemoScene::onEnterFrame(Event&)
{
    ++frames_;
    const double rate = platform::Runtime::get().stage().frameRate;
    // The clock counts frames, not real time: at a rate of 24 it turns to 1 on frame 24 and to 2
    // on frame 48, and keeps its text in between.
    if (rate > 0 && frames_ % static_cast<int>(rate) == 0) {
        textField("clock").text = std::to_string(frames_ / static_cast<int>(rate));
    }
}

void DemoScene::onDeactivate(Event&)
{
    auto store = platform::SharedObject::getLocal("demo");
    store->data["taps"] = taps_;
    store->flush();
}

void DemoScene::onActivate(Event&)
{
    platform::trace("welcome back, " + std::to_string(taps_) + " taps so far");
}

} // namespace gnorp::demo
