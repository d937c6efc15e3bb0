#pragma once
// The level road on a stage: the shell fixture plus a stand-in level class that any class number can be
// given for a test (it wins, fails or finds its key on a tap, and records the shell's calls), and a stand-in
// mini-games screen. Both put back whatever the build had registered when the test ends.
#include "ShellFixture.h"

#include "core/AllEvents.h"
#include "levels/AllLevels.h"
#include "levels/LevelRegistry.h"
#include "shell/MiniGamesRegistry.h"
#include "shell/NadpisiNaUrovne.h"
#include "shell/PromezMenu.h"

#include <map>

namespace shell_test {

// What the stand-in levels saw, by class number, across the test.
struct LevelLog {
    int built = 0;
    int hints = 0;
    int destroyed = 0;
};

// A full-stage scene with three zones: z_win and z_lose end the level at once, z_key takes key `keyIndex`.
class TapLevel : public AllLevels {
public:
    TapLevel(platform::DisplayObjectContainer* container, int classNumber, LevelLog& log, int keyIndex)
        : log_(log), keyIndex_(keyIndex)
    {
        (void)classNumber;
        ++log_.built;
        _sprite = std::make_shared<platform::MovieClip>();
        _sprite->name = "tapscene";
        _sprite->look = {true, {0, 0, 1024, 768}, 0x224422, "stand-in level"};
        _sprite->mouseEnabled = true;
        zone("z_win", 200).addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TapLevel::clickWin);
        zone("z_lose", 400).addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TapLevel::clickLose);
        zone("z_key", 600).addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TapLevel::clickKey);
        container->addChild(_sprite);
    }

    void clickWin(platform::MouseEvent&) { dispatchEvent(AllEvents(AllEvents::WIN)); }
    void clickLose(platform::MouseEvent&) { dispatchEvent(AllEvents(AllEvents::LOOSE)); }
    void clickKey(platform::MouseEvent&)
    {
        PhisicConstants::TAKE_KEY(keyIndex_);
        dispatchEvent(AllEvents(AllEvents::TAKE_KEY));
    }
    void hint() { ++log_.hints; }

protected:
    void HINTS_FUNCITON(int, int, HintMode) override { hint(); }
    void cleanUpBeforeRemoving() override
    {
        ++log_.destroyed;
        _sprite->child("z_win").removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TapLevel::clickWin);
        _sprite->child("z_lose").removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TapLevel::clickLose);
        _sprite->child("z_key").removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TapLevel::clickKey);
        AllLevels::cleanUpBeforeRemoving();
    }

private:
    platform::DisplayObject& zone(const char* name, double x)
    {
        auto z = std::make_shared<platform::Sprite>();
        z->name = name;
        z->x = x;
        z->y = 500;   // clear of the scene's centre, where a press reaches the scene itself
        z->look = {true, {0, 0, 120, 120}, 0x44aa44, name};
        z->mouseEnabled = true;
        _sprite->addChild(z);
        return *z;
    }

    LevelLog& log_;
    int keyIndex_;
};

// A mini-games screen that only shows a clip and reports when the test asks it to.
class StandInMiniGames : public platform::EventDispatcher {
public:
    explicit StandInMiniGames(platform::DisplayObjectContainer* container) : container_(container)
    {
        clip_ = std::make_shared<platform::MovieClip>();
        clip_->name = "standin_minigames";
        clip_->look = {true, {0, 0, 1024, 768}, 0x332255, "mini-games"};
        clip_->mouseEnabled = true;
        container_->addChild(clip_);
    }
    void DESTROY()
    {
        ++destroyed;
        container_->removeChild(*clip_);
    }
    void leave()
    {
        if (PhisicConstants::CURRENT_LEVEL == 0) PhisicConstants::CURRENT_LEVEL = 1;
        dispatchEvent(AllEvents(AllEvents::END_MINIGAME));
    }
    void payOut() { dispatchEvent(AllEvents(AllEvents::SAVING_FUNCTION)); }

    int destroyed = 0;

private:
    platform::DisplayObjectContainer* container_;
    std::shared_ptr<platform::MovieClip> clip_;
};

class RoadFixture : public ShellFixture {
protected:
    void TearDown() override
    {
        ShellFixture::TearDown();
        for (auto& [number, factory] : savedLevels_) registerLevel(number, factory);
        savedLevels_.clear();
        if (miniGamesReplaced_) registerMiniGames(savedMiniGames_);
    }

    // Class `classNumber` becomes a TapLevel for this test (its key, when tapped, is `keyIndex`).
    LevelLog& standIn(int classNumber, int keyIndex = 0)
    {
        if (!savedLevels_.count(classNumber)) savedLevels_[classNumber] = levelFactory(classNumber);
        auto& log = logs_[classNumber];
        log = {};
        registerLevel(classNumber, [classNumber, keyIndex, &log](platform::DisplayObjectContainer* c) {
            return std::make_shared<TapLevel>(c, classNumber, log, keyIndex);
        });
        return log;
    }
    // Class `classNumber` is not in the build for this test.
    void withoutLevel(int classNumber)
    {
        if (!savedLevels_.count(classNumber)) savedLevels_[classNumber] = levelFactory(classNumber);
        registerLevel(classNumber, {});
    }
    // The stand-in positions' classes: the table's class for a position.
    static int classAt(int position) { return PhisicConstants::LEVEL_ARRAY[static_cast<std::size_t>(position - 1)]; }
    LevelLog& standInAt(int position, int keyIndex = 0) { return standIn(classAt(position), keyIndex); }

    void withMiniGames()
    {
        if (!miniGamesReplaced_) savedMiniGames_ = miniGamesFactory();
        miniGamesReplaced_ = true;
        registerMiniGames([this](platform::DisplayObjectContainer* c) {
            auto screen = std::make_shared<StandInMiniGames>(c);
            miniGames_ = screen;
            return MiniGamesScreen{screen, [screen] { screen->DESTROY(); }};
        });
    }
    void withoutMiniGames()
    {
        if (!miniGamesReplaced_) savedMiniGames_ = miniGamesFactory();
        miniGamesReplaced_ = true;
        registerMiniGames({});
    }

    // A stored game with positions up to `opened` open, the given positions already scored and `gnorpars` held.
    void storedGame(int opened, std::vector<std::pair<int, int>> scores = {}, int gnorpars = 0)
    {
        auto a = savedArray();
        a[0] = opened;
        for (auto [position, score] : scores) a[static_cast<std::size_t>(2 + position)] = score;
        a[57] = gnorpars;
        writeStore(a);
    }

    // Starts the game and plays `position` the way the runner's --position does.
    game61& play(int position)
    {
        auto& g = document_ ? game() : start();
        platform::documentHooks().startPosition(position);
        return g;
    }

    NadpisiNaUrovne& overlay() const { return platform::deref(document_->_gameMenu, "_gameMenu"); }
    PromezMenu& intermission() const { return platform::deref(document_->_promezMenu, "_promezMenu"); }
    TapLevel& level() const
    {
        auto* l = dynamic_cast<TapLevel*>(document_->_LEVEL.get());
        if (!l) throw platform::NullReferenceError("the current level is not a stand-in");
        return *l;
    }

    // Presses and releases at the centre of obj's own rectangle; returns what the runtime delivered the press
    // to (a covered button is not reached).
    platform::DisplayObject* tapOn(platform::DisplayObject& obj)
    {
        platform::Rect r = obj.ownStageRect();
        EXPECT_FALSE(r.empty()) << obj.name << " has no rectangle to press";
        const double x = r.x + r.width / 2, y = r.y + r.height / 2;
        auto& rt = platform::Runtime::get();
        auto* hit = rt.hitTarget(x, y);
        rt.mouseDown(x, y);
        rt.mouseUp(x, y);
        return hit;
    }
    // A child of the overlay's clip, of the intermission's clip, of the dialog's clip, by dotted path.
    platform::DisplayObject& overlayChild(std::string_view path) const { return below(*overlay().menu, path); }
    platform::DisplayObject& intermissionChild(std::string_view path) const
    {
        return below(platform::deref(intermission().table, "table"), path);
    }
    platform::DisplayObject& dialogChild(std::string_view path) const
    {
        return below(platform::deref(document_->NAGA, "NAGA"), path);
    }
    static platform::DisplayObject& below(platform::DisplayObjectContainer& from, std::string_view path)
    {
        platform::DisplayObjectContainer* node = &from;
        platform::DisplayObject* found = &from;
        while (!path.empty()) {
            const auto dot = path.find('.');
            if (!node) throw platform::NullReferenceError("not a container on the way to " + std::string(path));
            found = &node->child(path.substr(0, dot));
            path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
            node = dynamic_cast<platform::DisplayObjectContainer*>(found);
        }
        return *found;
    }
    bool isDescendant(const platform::DisplayObject* hit, const platform::DisplayObject& of) const
    {
        for (auto* p = hit; p; p = p->parent()) {
            if (p == &of) return true;
        }
        return false;
    }

    // Ticks until the overlay's opening fade has gone (10 frames).
    void pastOpeningFade() { ticks(PhisicConstants::FADES_TIME); }
    int adCalls(const char* what) const
    {
        int n = 0;
        for (const auto& line : trace_) n += line.contains("ad") && line["ad"] == what;
        return n;
    }

    std::map<int, LevelLog> logs_;
    std::weak_ptr<StandInMiniGames> miniGames_;

private:
    std::map<int, LevelFactory> savedLevels_;
    MiniGamesFactory savedMiniGames_;
    bool miniGamesReplaced_ = false;
};

} // namespace shell_test
