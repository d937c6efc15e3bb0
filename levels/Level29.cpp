#include "levels/Level29.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <array>
#include <string_view>

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kTileTurn = 100;
constexpr int kFaceTapped = 500;
constexpr int kWheelJam = 1000;
constexpr int kShower = 1500;

// The frames the rules send the scene's clips to, by the names the scene gives them. A tile's right position
// is named for the edges its pipe joins there.
const platform::FrameName kStraightTopBottom{"truba_strait_750", "top_bottom"};
const platform::FrameName kCornerTopRight{"truba_ugol_749", "top_right"};
const platform::FrameName kTeeLeftRightBottom{"truba_treugol_751", "left_right_bottom"};
const platform::FrameName kTeeLeftTopRight{"truba_treugol2_752", "left_top_right"};
const platform::FrameName kWheelSpinsOpen{"ventilcopy_748", "spins_open"};
const platform::FrameName kWheelJams{"ventilcopy_748", "jams"};
const platform::FrameName kShowerReachesHer{"vlogger_753", "showered"};
const platform::FrameName kShowerFaceCalm{"vlogger_face_754", "calm"};
const platform::FrameName kShowerFaceLaughs{"vlogger_face_754", "laughs"};
const platform::FrameName kShowerFaceStartled{"vlogger_face_754", "startled"};
const platform::FrameName kShowerFaceShouts{"vlogger_face_754", "shouts"};
const platform::FrameName kShowerFaceHums{"vlogger_face_754", "hums"};

// The four tiles that carry the water, each turned through its own zone.
struct DecidingTile {
    std::string_view zone;
    std::string_view tile;
    // The position that passes the water on.
    const platform::FrameName& right;
    // The hint step that names this tile.
    int step;
    // The other deciding tiles, in the order the hint looks for the next wrong one once this one is right.
    std::array<int, 3> next;
};
constexpr std::array<DecidingTile, 4> kDeciding{{
    {"z_tr1", "tr1", kStraightTopBottom, 0, {1, 2, 3}},
    {"z_tr2", "tr2", kCornerTopRight, 2, {0, 2, 3}},
    {"z_tr3", "tr3", kTeeLeftRightBottom, 1, {0, 3, 1}},
    {"z_tr4", "tr4", kTeeLeftTopRight, 3, {0, 2, 1}},
}};
// The twelve tiles that turn but carry nothing; each is its own tap zone.
constexpr std::array<std::string_view, 12> kDecoys{
    "tr5", "tr6", "tr7", "tr8", "tr9", "tr10", "tr11", "tr12", "tr13", "tr14", "tr15", "tr16",
};
constexpr int kValveStep = 4;
// A tile tap may restart the reaction in its second part.
constexpr AllLevels::During kRetap{kTileTurn + 10, kTileTurn + 34};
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
    const auto& tile = sprite()(kDeciding[t].tile);
    return tile.currentFrame() == tile.frameOf(kDeciding[t].right);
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

// Every tile has its two positions on frames 1 and 2; a tap turns it to the other.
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
    otchet = kTileTurn;
}

void Level29::clickHer(MouseEvent&)
{
    face().gotoAndStop(kShowerFaceLaughs);
    Zvuki::PLAY_PROMO(promo::s29_smehshort);
    otchet = kFaceTapped;
}

void Level29::clickVentil(MouseEvent&)
{
    if (isRight(0) && isRight(2) && isRight(1) && isRight(3)) {
        sprite()("ventil").gotoAndPlay(kWheelSpinsOpen);
        Zvuki::PLAY_PROMO(promo::s29_ventil2);
        startClosing(kShower);
    } else {
        sprite()("ventil").gotoAndPlay(kWheelJams);
        Zvuki::PLAY_PROMO(promo::s29_ventil1);
        startClosing(kWheelJam);
    }
}

AllLevels::Checkpoints Level29::checkpoints()
{
    return {
        {kTileTurn + 10, [this] {
             face().gotoAndStop(kShowerFaceStartled);
             Zvuki::PLAY_PROMO(promo::s29_bubn_any);
         }},
        {kTileTurn + 35, [this] {
             face().gotoAndStop(kShowerFaceCalm);
             otchet = 0;
         }},
        {kFaceTapped + 25, [this] {
             face().gotoAndStop(kShowerFaceCalm);
             otchet = 0;
         }},
        {kWheelJam + 50, [this] {
             face().gotoAndStop(kShowerFaceLaughs);
             Zvuki::PLAY_PROMO(promo::s29_smehlong);
         }},
        {kWheelJam + 120, [this] { endWith(AllEvents::LOOSE); }},
        {kShower + 100, [this] {
             sprite()("her").gotoAndPlay(kShowerReachesHer);
             face().gotoAndStop(kShowerFaceShouts);
             Zvuki::PLAY_PROMO(promo::s29_oret);
         }},
        {kShower + 170, [this] {
             face().gotoAndStop(kShowerFaceHums);
             Zvuki::PLAY_PROMO(promo::s29_tonet);
         }},
        {kShower + 260, [this] { endWith(AllEvents::WIN); }},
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
