// Listener tables: rows wired by step in table order, child paths, removal of a whole table or of one step.
#include "CoreFixture.h"

#include "core/ListenerTable.h"

#include <memory>
#include <string>
#include <vector>

namespace coretest {
namespace {

using platform::Event;
using platform::MouseEvent;

// A screen of two buttons, one of them inside a panel, that logs every handler by a letter.
struct Screen {
    std::string log;
    void a(MouseEvent&) { log += "a"; }
    void b(MouseEvent&) { log += "b"; }
    void c(Event&) { log += "c"; }
    void late(MouseEvent&) { log += "L"; }
};

constexpr int kLate = 1;
constexpr ListenerRow<Screen> kRows[] = {
    {"ok", MouseEvent::MOUSE_DOWN, &Screen::b},
    {"ok", MouseEvent::MOUSE_DOWN, &Screen::a},
    {"panel.inner", MouseEvent::MOUSE_DOWN, &Screen::a},
    {nullptr, "custom", &Screen::c},
    {"ok", MouseEvent::MOUSE_DOWN, &Screen::late, kLate},
};

class ListenerTableTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        root = std::make_shared<platform::Sprite>();
        ok = std::make_shared<platform::Sprite>();
        ok->name = "ok";
        panel = std::make_shared<platform::Sprite>();
        panel->name = "panel";
        inner = std::make_shared<platform::Sprite>();
        inner->name = "inner";
        root->addChild(ok);
        root->addChild(panel);
        panel->addChild(inner);
    }
    void press(platform::DisplayObject& o) { o.dispatchEvent(MouseEvent(MouseEvent::MOUSE_DOWN, 0, 0)); }

    Screen screen;
    std::shared_ptr<platform::Sprite> root, ok, panel, inner;
};

TEST_F(ListenerTableTest, OnAddsOneStepInTableOrderAndOffRemovesEveryStep)
{
    listeners::on(kRows, *root, &screen);
    press(*ok);
    press(*inner);
    root->dispatchEvent(Event("custom"));
    EXPECT_EQ(screen.log, "baac");   // dispatch follows the table's order on one object

    listeners::on(kRows, *root, &screen, kLate);
    screen.log.clear();
    press(*ok);
    EXPECT_EQ(screen.log, "baL");

    listeners::offStep(kRows, *root, &screen, kLate);
    screen.log.clear();
    press(*ok);
    EXPECT_EQ(screen.log, "ba");

    listeners::on(kRows, *root, &screen, kLate);
    listeners::off(kRows, *root, &screen);
    for (auto* o : {root.get(), ok.get(), panel.get(), inner.get()}) EXPECT_FALSE(o->hasListenerOf(&screen));
    screen.log.clear();
    press(*ok);
    press(*inner);
    root->dispatchEvent(Event("custom"));
    EXPECT_EQ(screen.log, "");
}

TEST_F(ListenerTableTest, AMissingChildFailsTheWiringButNotTheRemoval)
{
    panel->removeChild(*inner);
    EXPECT_THROW(listeners::on(kRows, *root, &screen), platform::ArgumentError);
    // The rows before the missing child are wired; taking the table off removes them and skips the gap.
    EXPECT_TRUE(ok->hasListenerOf(&screen));
    EXPECT_NO_THROW(listeners::off(kRows, *root, &screen));
    EXPECT_FALSE(ok->hasListenerOf(&screen));
    // Another owner's listeners stay.
    Screen other;
    listeners::on(kRows, *ok->parent(), &other, kLate);
    listeners::off(kRows, *root, &screen);
    EXPECT_TRUE(ok->hasListenerOf(&other));
}

// A base that wires the rows of its subclass: the rows are built at run time and name the subclass's handlers.
struct Base {
    virtual ~Base() = default;
    std::string log;
};
struct Derived : Base {
    void tap(MouseEvent&) { log += "t"; }
    void frame(Event&) { log += "f"; }
    std::vector<ListenerRow<Base>> rows()
    {
        return {{"ok", MouseEvent::MOUSE_DOWN, &Derived::tap}, {nullptr, "custom", &Derived::frame, kLate}};
    }
};

TEST_F(ListenerTableTest, ABaseWiresItsSubclassRowsFromATableBuiltAtRunTime)
{
    Derived derived;
    Base* base = &derived;
    const auto rows = derived.rows();
    listeners::on(rows, *root, base);
    listeners::on(rows, *root, base, kLate);
    press(*ok);
    root->dispatchEvent(Event("custom"));
    EXPECT_EQ(derived.log, "tf");

    listeners::offStep(rows, *root, base, kLate);
    root->dispatchEvent(Event("custom"));
    EXPECT_EQ(derived.log, "tf");
    listeners::off(rows, *root, base);
    press(*ok);
    EXPECT_EQ(derived.log, "tf");
    EXPECT_FALSE(ok->hasListenerOf(base));
}

}  // namespace
}  // namespace coretest
