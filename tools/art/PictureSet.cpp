#include "PictureSet.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>
#include <stdexcept>

namespace artgen {

void PictureSet::add(const QString& name, const QImage& image)
{
    if (image.isNull())
        throw std::invalid_argument("picture " + name.toStdString() + " is empty");
    for (const Entry& e : entries_) {
        if (e.name == name)
            throw std::invalid_argument("picture " + name.toStdString() + " is made twice");
    }
    entries_.push_back({name, image});
}

const QImage& PictureSet::image(const QString& name) const
{
    for (const Entry& e : entries_) {
        if (e.name == name)
            return e.image;
    }
    throw std::out_of_range("no picture named " + name.toStdString());
}

void PictureSet::writeAll(const QString& dir) const
{
    if (!QDir().mkpath(dir))
        throw std::runtime_error("cannot create the folder " + dir.toStdString());

    QByteArray qrc = "<!DOCTYPE RCC>\n<!-- Made by ravokit-artgen (tools/art/regenerate.sh); do not edit. -->\n"
                     "<RCC version=\"1.0\">\n  <qresource prefix=\"/pictures\">\n";
    for (const Entry& e : entries_) {
        const QString file = QDir(dir).filePath(e.name + ".png");
        QImageWriter writer(file, "png");
        // For PNG, Qt reads quality 0 as the strongest deflate level: small
        // files, and the same bytes from run to run.
        writer.setQuality(0);
        if (!writer.write(e.image))
            throw std::runtime_error("cannot write " + file.toStdString() + ": " +
                                     writer.errorString().toStdString());
        qrc += "    <file>" + e.name.toUtf8() + ".png</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";

    const QString qrcFile = QDir(dir).filePath("pictures.qrc");
    QSaveFile out(qrcFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(qrc) != qrc.size() || !out.commit())
        throw std::runtime_error("cannot write " + qrcFile.toStdString() + ": " +
                                 out.errorString().toStdString());
}

}  // namespace artgen
