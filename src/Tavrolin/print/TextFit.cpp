#include "Tavrolin/print/TextFit.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Tavrolin {

namespace {

constexpr qreal kStep = 0.25;   // points

// Greedy wrap at blanks into lines no wider than `width` (pixels); a word wider than the box
// is broken between its characters. Blanks at a break are dropped.
struct Wrapped {
    QStringList lines;
    std::vector<bool> midWord;   // per line: the next line goes on with the same word
};

Wrapped wrap(const QString& text, qreal width, const QFontMetricsF& fm)
{
    auto inkWidth = [&](const QString& s) {
        const QRectF ink = fm.tightBoundingRect(s);
        return qMax(fm.horizontalAdvance(s), ink.right()) - qMin<qreal>(0, ink.left());
    };
    Wrapped out;
    QStringList& lines = out.lines;
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    QString line;
    for (QString word : words) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (inkWidth(candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty()) {
            lines << line;
            out.midWord.push_back(false);
        }
        line.clear();
        while (inkWidth(word) > width) {
            int n = 1;
            while (n < word.size() && inkWidth(word.left(n + 1)) <= width)
                ++n;
            // Keep a surrogate pair together.
            if (n < word.size() && word.at(n).isLowSurrogate())
                ++n;
            lines << word.left(n);
            out.midWord.push_back(true);
            word = word.mid(n);
        }
        line = word;
    }
    if (!line.isEmpty() || lines.isEmpty()) {
        lines << line;
        out.midWord.push_back(false);
    }
    return out;
}

struct Trial {
    QStringList lines;
    std::vector<bool> midWord;
    qreal above = 0;   // pixels above the first baseline
    qreal step = 0;    // between baselines
    qreal height = 0;  // of all lines, pixels
};

Trial measure(const QString& text, qreal width, const QFontMetricsF& fm)
{
    Trial t;
    Wrapped w = wrap(text, width, fm);
    t.lines = std::move(w.lines);
    t.midWord = std::move(w.midWord);
    t.step = fm.lineSpacing();
    qreal above = fm.ascent();
    qreal below = fm.descent();
    for (const QString& l : t.lines) {
        const QRectF ink = fm.tightBoundingRect(l);
        above = qMax(above, -ink.top());
        below = qMax(below, ink.bottom());
    }
    t.above = above;
    t.height = above + t.step * (t.lines.size() - 1) + below;
    return t;
}

} // namespace

qreal TextFit::mmPerPixelX(const QPaintDevice& device)
{
    return 25.4 / device.logicalDpiX();
}

qreal TextFit::mmPerPixelY(const QPaintDevice& device)
{
    return 25.4 / device.logicalDpiY();
}

QFont TextFit::font(qreal pointSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // Unhinted outlines measure the same at every resolution: the page laid out for the
    // preview is the page printed.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

FittedText TextFit::fit(const QString& text, const QRectF& box, const TextStyle& style,
                        const QPaintDevice& device)
{
    const qreal mx = mmPerPixelX(device);
    const qreal my = mmPerPixelY(device);
    const qreal width = box.width() / mx;
    const qreal height = box.height() / my;
    // Line breaks, tabs and runs of blanks in stored values are one blank on a printed field.
    const QString flat = text.simplified();

    FittedText out;
    out.text = flat;
    out.box = box;
    out.alignment = style.alignment;

    QFont font = style.font;
    const qreal largest = style.font.pointSizeF();
    const qreal minimum = qMin(largest, style.minimumPointSize);
    const int maxLines = qMax(1, style.maxLines);
    constexpr int kAnyLines = 1 << 20;
    Trial chosen;
    bool found = false;
    auto tryAt = [&](qreal size, int lines, bool breakWords) {
        font.setPointSizeF(size);
        const QFontMetricsF fm(font, &device);
        Trial t = measure(flat, width, fm);
        const bool broken = std::find(t.midWord.begin(), t.midWord.end(), true) != t.midWord.end();
        if (t.lines.size() <= lines && t.height <= height && (breakWords || !broken)) {
            chosen = t;
            found = true;
        }
        return found;
    };
    auto sizes = [&](qreal from, qreal to, int lines, bool breakWords) {
        for (qreal size = from; size >= to - 1e-9 && !found; size -= kStep)
            tryAt(size, lines, breakWords);
    };
    // Smaller type, then another line, down to the smallest type asked for; then smaller still;
    // then as many lines as the box holds; a word is broken inside only when nothing else fits.
    for (int lines = 1; lines <= maxLines && !found; ++lines)
        sizes(largest, minimum, lines, false);
    sizes(minimum - kStep, kFloorPointSize, maxLines, false);
    sizes(minimum, kFloorPointSize, kAnyLines, false);
    sizes(largest, kFloorPointSize, kAnyLines, true);
    if (!found) {
        // Past the floor: every line kept, however many, overflowing the box.
        font.setPointSizeF(kFloorPointSize);
        chosen = measure(flat, width, QFontMetricsF(font, &device));
        out.fits = false;
    }
    out.font = font;
    out.lines = chosen.lines;
    out.midWord = chosen.midWord;

    const QFontMetricsF fm(font, &device);
    qreal top = 0;
    if (style.alignment & Qt::AlignVCenter)
        top = (height - chosen.height) / 2;
    else if (style.alignment & Qt::AlignBottom)
        top = height - chosen.height;
    for (int i = 0; i < chosen.lines.size(); ++i) {
        const QString& l = chosen.lines[i];
        const QRectF ink = fm.tightBoundingRect(l);
        const qreal lead = -qMin<qreal>(0, ink.left());
        const qreal w = qMax(fm.horizontalAdvance(l), ink.right()) + lead;
        qreal x = lead;
        if (style.alignment & Qt::AlignHCenter)
            x = (width - w) / 2 + lead;
        else if (style.alignment & Qt::AlignRight)
            x = width - w + lead;
        const qreal baseline = top + chosen.above + chosen.step * i;
        out.origins.emplace_back(box.x() + x * mx, box.y() + baseline * my);
    }
    return out;
}

QString FittedText::joined() const
{
    QString s;
    for (int i = 0; i < lines.size(); ++i) {
        s += lines[i];
        if (i + 1 < lines.size() && !midWord[size_t(i)])
            s += u' ';
    }
    return s;
}

void FittedText::paint(QPainter& painter, const QPaintDevice& device) const
{
    const qreal px = 1 / TextFit::mmPerPixelX(device);
    const qreal py = 1 / TextFit::mmPerPixelY(device);
    painter.setFont(font);
    for (size_t i = 0; i < origins.size(); ++i)
        painter.drawText(QPointF(origins[i].x() * px, origins[i].y() * py), lines[int(i)]);
}

} // namespace Tavrolin
