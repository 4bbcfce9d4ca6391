#pragma once

#include <QImage>

namespace artgen {

// The main window's background, 906 by 680: the Ravokit name at the top left
// and one band per message, with the message number and the headings over the
// font, show-mode and speed buttons. The controls lie on it at run time; the
// picture leaves their places plain.
class BackgroundPicture {
public:
    static QImage render();
};

}  // namespace artgen
