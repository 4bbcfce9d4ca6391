#pragma once

#include <QImage>

namespace artgen {

class PictureSet;

// A picture of the main window's client area as the program will show it,
// composed from the generated pictures: for judging the look as a whole.
// Row 0 is selected and shows some icons; it is not part of the pictures.
class MockWindow {
public:
    static QImage render(const PictureSet& set);
};

}  // namespace artgen
