#pragma once

#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QVector>

namespace ravokit {

/// A list of equally sized pictures, by index and by name, loaded from the
/// program's picture resources (":/pictures/<name>.png"). A picture that is
/// missing is replaced by a plain placeholder of the list's size, so a window
/// can be built before its pictures exist.
class ImageList {
public:
    ImageList(QSize size, QStringList names);

    int count() const { return static_cast<int>(pixmaps_.size()); }
    QSize size() const { return size_; }
    /// The picture at an index; a null pixmap outside the list.
    QPixmap pixmap(int index) const;
    /// The picture of a name; a null pixmap for a name not in the list.
    QPixmap pixmap(const QString& name) const { return pixmap(indexOf(name)); }
    int indexOf(const QString& name) const { return static_cast<int>(names_.indexOf(name)); }
    QString name(int index) const { return names_.value(index); }

    /// Loads one picture of the resources; a null image when it is missing.
    static QImage loadPicture(const QString& name);
    /// A plain grey picture that stands in for a missing one.
    static QImage placeholder(QSize size);

private:
    QSize size_;
    QStringList names_;
    QVector<QPixmap> pixmaps_;
};

}  // namespace ravokit
