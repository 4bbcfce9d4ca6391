#pragma once

namespace artgen {

class PictureSet;

// The images of the image buttons, four states each, named as the image
// lists name them.
class ButtonArt {
public:
    // 36 images of 50 by 50: BigFont, MediumFont, SmallFont, RollLeft,
    // Static, Flash, FastSpd, MedSpd, Slow, each _Normal, _MouseOver, _Click,
    // _Invalid, in this order.
    static void addChoiceButtons(PictureSet& set);
    // 8 images of 185 by 40: PreviewSlides_* and SaveToBadge_*.
    static void addWideButtons(PictureSet& set);
    // 8 images of 64 by 64: Help_* and MV_* (the logo button).
    static void addSquareButtons(PictureSet& set);
    // 8 images of 15 by 15: ScrollLeft_* and ScrollRt_*.
    static void addPageArrows(PictureSet& set);
};

}  // namespace artgen
