#pragma once
// Position 19: the salad for the chef. The three vegetables are chopped in any order and tossed into the
// bowl; served as it is the salad fails. The gnorp's own extra, put into the bowl before serving, wins.
#include "levels/AllLevels.h"

class Level16 : public AllLevels {
public:
    explicit Level16(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickGnorp(platform::MouseEvent& e);
    void click1(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);
    void click3(platform::MouseEvent& e);
    void clickMiska(platform::MouseEvent& e);
    void clickBut(platform::MouseEvent& e);
    // The part every vegetable shares: its zone dead, the gnorp chopping, the count and the sequence.
    void chop(std::string_view zone, const platform::FrameName& gnorpFrame, int start);
    bool stillToChop(std::string_view zone) const;
};
