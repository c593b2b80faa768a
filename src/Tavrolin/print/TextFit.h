#pragma once

// A text fitted whole into a box: the largest type that holds it on one line, else on two
// lines, and so on up to the lines allowed, down to the smallest type asked for; only when that
// cannot hold it, smaller type, then more lines, then words broken between their characters.
// No character is ever left out: the lines joined again give the text.
// Boxes and baselines are in millimetres on the page; the type is measured with the fonts of
// the device the page is painted on, at its resolution.

#include "Tavrolin/tavrolin_export.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPaintDevice;
class QPainter;

namespace Tavrolin {

struct TAVROLIN_EXPORT FittedText {
    QString text;                 // as given
    QFont font;                   // at the size chosen
    QRectF box;                   // millimetres
    Qt::Alignment alignment;
    QStringList lines;            // the text in lines; wrapped at blanks (which end a line), a
                                  // word longer than the box broken between its characters
    std::vector<bool> midWord;    // per line: the next line goes on with the same word
    std::vector<QPointF> origins; // each line's baseline start, millimetres
    bool fits = true;             // false only when nothing down to the floor could hold it

    // The lines joined again as they were broken: equals `text`, blanks between words made single.
    QString joined() const;
    void paint(QPainter& painter, const QPaintDevice& device) const;
};

struct TAVROLIN_EXPORT TextStyle {
    QFont font;                          // the largest type (point size)
    qreal minimumPointSize = 6;          // the smallest type tried before more lines
    int maxLines = 1;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class TAVROLIN_EXPORT TextFit {
public:
    // The smallest type ever used: past it a text overflows its box (fits false) rather than
    // shrink to what no one can read.
    static constexpr qreal kFloorPointSize = 3.0;

    static FittedText fit(const QString& text, const QRectF& box, const TextStyle& style,
                          const QPaintDevice& device);

    // The fonts of the documents: DejaVu Sans (fonts-dejavu-core), which holds Ñ and every
    // letter of Filipino and Spanish names, embedded in the PDF.
    static QFont font(qreal pointSize, bool bold = false);

    // Millimetres per device pixel, across and down.
    static qreal mmPerPixelX(const QPaintDevice& device);
    static qreal mmPerPixelY(const QPaintDevice& device);
};

} // namespace Tavrolin
