/*
 * Loads a fixed list of named pictures from resources once at construction and turns each into a
 * pixmap. Lookups by index or by name return a null pixmap outside the list.
 */
#include "ui/ImageList.h"

#include <QImage>
#include <QPainter>

#ifdef RAVOKIT_HAVE_PICTURES
// The pictures are compiled into a static library, whose resource
// initialiser a linker would drop unless something calls it.
static void initPictureResources() { Q_INIT_RESOURCE(pictures); }
#else
// Without RAVOKIT_HAVE_PICTURES no resource initialiser is called.
static void initPictureResources() {}
#endif

namespace ravokit {

ImageList::ImageList(QSize size, QStringList names) : size_(size), names_(std::move(names))
{
    pixmaps_.reserve(names_.size());
    for (const QString& name : names_) {
        QImage image = loadPicture(name);
        // A missing picture keeps its slot as a grey placeholder, so indexes still line up with
        // names.
        if (image.isNull())
            image = placeholder(size_);
        pixmaps_.push_back(QPixmap::fromImage(image));
    }
}

QPixmap ImageList::pixmap(int index) const
{
    // An index below zero or at count() or beyond returns a null pixmap instead of reaching past
    // the vector.
    return index >= 0 && index < count() ? pixmaps_[index] : QPixmap();
}

QImage ImageList::loadPicture(const QString& name)
{
    // The static local runs the comma expression once, on the first load, so the resources are
    // registered before any lookup.
    static const bool initialised = (initPictureResources(), true);
    Q_UNUSED(initialised);
    return QImage(QStringLiteral(":/pictures/%1.png").arg(name));
}

QImage ImageList::placeholder(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xC8, 0xC8, 0xC8));
    QPainter painter(&image);
    painter.setPen(QColor(0x8C, 0x8C, 0x8C));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}

}  // namespace ravokit
