#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace artgen {

// The pictures of one run, in the order they are listed in pictures.qrc.
class PictureSet {
public:
    // Adds a picture under a file name without extension ("BigFont_Normal").
    // Throws std::invalid_argument for a null image or a name used twice.
    void add(const QString& name, const QImage& image);

    const QImage& image(const QString& name) const;

    // Writes every picture as <dir>/<name>.png and the resource list
    // <dir>/pictures.qrc (prefix "/pictures"). Throws std::runtime_error
    // naming the file that could not be written.
    void writeAll(const QString& dir) const;

private:
    struct Entry {
        QString name;
        QImage image;
    };
    std::vector<Entry> entries_;
};

}  // namespace artgen
