#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace artgen {

// The pictograms of the buttons and pictures, drawn as flat strokes in one
// colour. Boxes are given in the painter's coordinates; each pictogram centres
// itself in its box.
class Pictograms {
public:
    // A bold capital A of the given pixel size standing on baseline y.
    static void letterA(QPainter& p, const QRectF& box, const QColor& ink, int pixelSize, qreal baseline);
    // Text running out to the left: "ABC" over a left arrow.
    static void rollLeft(QPainter& p, const QRectF& box, const QColor& ink);
    // Text standing still: "ABC" in a frame.
    static void staticText(QPainter& p, const QRectF& box, const QColor& ink);
    // Text blinking: "ABC" with rays around it.
    static void flash(QPainter& p, const QRectF& box, const QColor& ink);
    // One, two or three chevrons pointing right: slow, normal, fast.
    static void chevrons(QPainter& p, const QRectF& box, const QColor& ink, int count);
    // A play triangle.
    static void play(QPainter& p, const QRectF& box, const QColor& ink);
    // An arrow going down into a tray: writing to the badge.
    static void upload(QPainter& p, const QRectF& box, const QColor& ink);
    // A question mark in a ring.
    static void help(QPainter& p, const QRectF& box, const QColor& ink);
    // A chevron filling box, pointing left or right, for the page arrows.
    static void pageChevron(QPainter& p, const QRectF& box, const QColor& ink, bool right, qreal width);
    // A ring with a cross: the close mark of the help picture.
    static void closeMark(QPainter& p, const QPointF& centre, qreal radius, const QColor& ink);
};

}  // namespace artgen
