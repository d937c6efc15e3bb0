#pragma once
// Position 34: the bucket and the trash can. The bucket dragged to the right out of her hands, the trash can
// lifted over her, and a tap on her tips it: the win. A tap on her first, a mere tap on the bucket, or the
// trash can tapped while she still holds the bucket (it falls over) lead to the fail.
#include "levels/AllLevels.h"

class Level19 : public AllLevels {
public:
    explicit Level19(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickHer(platform::MouseEvent& e);
    void clickVedro(platform::MouseEvent& e);
    void clickMusorka(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    platform::DisplayObject& vedro() const;

    // From a press on the bucket until its drag ends.
    bool _move = false;
    // The finger's horizontal offset from the bucket at the press.
    double _snos = 0;
    // The bucket's x at the press.
    double _startX = 0;
};
