#include "levels/Level29.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

#include <array>
#include <string_view>

using platform::MouseEvent;

namespace {
// The four tiles that carry the water, each turned through its own zone.
struct DecidingTile {
    std::string_view zone;
    std::string_view tile;
    int rightFrame;
    // The hint step that names this tile.
    int step;
    // The other deciding tiles, in the order the hint looks for the next wrong one once this one is right.
    std::array<int, 3> next;
};
constexpr std::array<DecidingTile, 4> kDeciding{{
    {"z_tr1", "tr1", 1, 0, {1, 2, 3}},
    {"z_tr2", "tr2", 2, 2, {0, 2, 3}},
    {"z_tr3", "tr3", 1, 1, {0, 3, 1}},
    {"z_tr4", "tr4", 2, 3, {0, 2, 1}},
}};
// The twelve tiles that turn but carry nothing; each is its own tap zone.
constexpr std::array<std::string_view, 12> kDecoys{
    "tr5", "tr6", "tr7", "tr8", "tr9", "tr10", "tr11", "tr12", "tr13", "tr14", "tr15", "tr16",
};
constexpr int kValveStep = 4;
// A tile tap may restart the reaction in its second part.
constexpr AllLevels::During kRetap{110, 134};
}

Level29::Level29(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl29");
    for (const auto& t : kDeciding) arm(t.zone);
    for (auto decoy : kDecoys) arm(decoy);
    hintStep(2);
    KEYS_START(8);
}

AllLevels::Zones Level29::zones()
{
    Zones table;
    for (const auto& t : kDeciding) table.push_back({t.zone, &Level29::clickTR, AT_REST, kRetap});
    for (auto decoy : kDecoys) table.push_back({decoy, &Level29::clickTR, AT_REST, kRetap});
    table.push_back({"z_her", &Level29::clickHer, START | AT_REST});
    table.push_back({"z_ventil", &Level29::clickVentil, START | AT_REST});
    return table;
}

platform::MovieClip& Level29::face() const
{
    return sprite()("her")("face");
}

bool Level29::isRight(int t) const
{
    return sprite()(kDeciding[t].tile).currentFrame() == kDeciding[t].rightFrame;
}

// A tile turned wrong while the valve is hinted takes the hint back; the hinted tile turned right moves the
// hint on to the next wrong one, or to the valve. Any other turn leaves the hint alone.
void Level29::followHint(int t)
{
    const auto& tile = kDeciding[t];
    if (!isRight(t)) {
        if (HINT == kValveStep) hintStep(tile.step);
        return;
    }
    if (HINT != tile.step) return;
    int step = kValveStep;
    for (int other : tile.next) {
        if (!isRight(other)) {
            step = kDeciding[other].step;
            break;
        }
    }
    hintStep(step);
}

void Level29::clickTR(MouseEvent& e)
{
    bool deciding = false;
    for (int t = 0; t < static_cast<int>(kDeciding.size()); ++t) {
        if (&sceneChild(kDeciding[t].zone) != e.currentTarget) continue;
        auto& tile = sprite()(kDeciding[t].tile);
        tile.gotoAndStop(tile.currentFrame() == 2 ? 1 : 2);
        followHint(t);
        deciding = true;
    }
    if (!deciding) {
        auto* decoy = dynamic_cast<platform::MovieClip*>(e.currentTarget);
        if (!decoy) throw platform::NullReferenceError("null reference: currentTarget");
        decoy->gotoAndStop(decoy->currentFrame() == 1 ? 2 : 1);
    }
    Zvuki::PLAY_PROMO(promo::s29_rotate);
    otchet = 100;
}

void Level29::clickHer(MouseEvent&)
{
    face().gotoAndStop(2);
    Zvuki::PLAY_PROMO(promo::s29_smehshort);
    otchet = 500;
}

void Level29::clickVentil(MouseEvent&)
{
    if (isRight(0) && isRight(2) && isRight(1) && isRight(3)) {
        sprite()("ventil").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s29_ventil2);
        startClosing(1500);
    } else {
        sprite()("ventil").gotoAndPlay(100);
        Zvuki::PLAY_PROMO(promo::s29_ventil1);
        startClosing(1000);
    }
}

AllLevels::Checkpoints Level29::checkpoints()
{
    return {
        {110, [this] {
             face().gotoAndStop(3);
             Zvuki::PLAY_PROMO(promo::s29_bubn_any);
         }},
        {135, [this] {
             face().gotoAndStop(1);
             otchet = 0;
         }},
        {525, [this] {
             face().gotoAndStop(1);
             otchet = 0;
         }},
        {1050, [this] {
             face().gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s29_smehlong);
         }},
        {1120, [this] { endWith(AllEvents::LOOSE); }},
        {1600, [this] {
             sprite()("her").gotoAndPlay(2);
             face().gotoAndStop(4);
             Zvuki::PLAY_PROMO(promo::s29_oret);
         }},
        {1670, [this] {
             face().gotoAndStop(5);
             Zvuki::PLAY_PROMO(promo::s29_tonet);
         }},
        {1760, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl29", {1}},
    {"ventilcopy_748", {1, 99, 163}},
    {"truba_ugol_749", {1, 2}},
    {"truba_strait_750", {1, 2}},
    {"truba_treugol_751", {1, 2}},
    {"truba_treugol2_752", {1, 2}},
    {"vlogger_753", {1, 100}},
    {"vlogger_face_754", platform::StopFrames::every()},
    {"gnorp_smeh_m_756", {50}},
    {"hint_all29_768", platform::StopFrames::every()},
    {"duck9_found_769", {1, 75}},
});

GNORP_LEVEL_CLASS(Level29, 29);
