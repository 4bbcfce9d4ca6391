#pragma once

#include <QImage>

namespace artgen {

// The help picture, 904 by 679: operating instructions for the badge (left)
// and for Ravokit (right), and a close link at the top right that lies under
// the help window's close area (728, 6, 169 by 25).
class HelpPicture {
public:
    static QImage render();
};

}  // namespace artgen
