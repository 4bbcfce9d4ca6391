#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <utility>
#include <vector>

class QPainter;

namespace artgen {

// A paragraph of running text, wrapped to a width at a fixed line pitch.
// Words between asterisks ("press *Save to badge*") are set in bold.
class TextBlock {
public:
    TextBlock(const QString& markup, const QFont& font, qreal width, qreal linePitch);

    // Height the paragraph takes: lines times the line pitch.
    qreal height() const;

    // Draws the paragraph with the first line's top at topLeft.
    void draw(QPainter& p, const QPointF& topLeft, const QColor& ink) const;

private:
    QString text_;
    QFont font_;
    qreal width_;
    qreal linePitch_;
    std::vector<std::pair<int, int>> bold_;  // start, length
    int lineCount_ = 0;
};

}  // namespace artgen
