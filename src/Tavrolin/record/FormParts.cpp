/*
 * Builds the controls of the record's pages at their designed places and afterwards corrects
 * layout and Tab order. A page converts its twips with onPage, hands the rectangle to a builder
 * and gets back a widget owned by its parent. The later passes start from the geometry the widgets
 * already have, so children must be placed before a frame is cleared of its caption, a row is laid
 * out or a width is fitted. Nothing is kept between calls; the widgets hold the results.
 */
#include "Tavrolin/record/FormParts.h"

#include "Tavrolin/platform/ui/GroupBoxCaption.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/TextWidth.h"
#include "Tavrolin/platform/ui/Twips.h"

#include <QFontMetrics>
#include <QHash>
#include <algorithm>
#include <climits>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace Tavrolin::FormParts {

QRect onPage(int left, int top, int width, int height)
{
    // The tab row is taken off in twips, before the conversion: a designed top of 1500 becomes
    // 1200 on the page.
    return twipsRect(left, top - kTabRowTwips, width, height);
}

QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(name)).arg(index);
}

QGroupBox* frame(QWidget* page, int index, const QString& caption, const QRect& geometry)
{
    auto* box = new QGroupBox(caption, page);
    box->setObjectName(indexed("Frame1", index));
    box->setGeometry(geometry);
    return box;
}

void clearOfCaption(QGroupBox* frame)
{
    if (frame->title().isEmpty())
        return;
    const QRect caption = groupBoxCaption(*frame);
    // bottom() is the caption's last pixel row, so + 2 leaves one row blank. With a caption ending
    // at 15, firstFree is 17, and a first row at 10 moves all children down by 7.
    const int firstFree = caption.bottom() + 2;
    std::vector<QWidget*> children;
    int top = INT_MAX;
    int bottom = 0;
    for (QObject* o : frame->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // The position of a child that is a window is not relative to the frame, so it must not
        // count as a row.
        if (w == nullptr || w->isWindow())
            continue;
        children.push_back(w);
        top = qMin(top, w->y());
        bottom = qMax(bottom, w->geometry().bottom());
    }
    if (children.empty() || top >= firstFree)
        return;
    const int dy = firstFree - top;
    for (QWidget* w : children)
        w->move(w->x(), w->y() + dy);
    // Room for the last row and the frame's bottom line.
    const int needed = bottom + dy + 3;
    if (needed > frame->height())
        frame->resize(frame->width(), needed);
}

void chainTabs(const std::vector<QWidget*>& units)
{
    if (units.empty())
        return;
    // The window's focus chain once round (every widget of the record), rather than once for
    // each unit.
    std::vector<QWidget*> ring;
    QHash<const QWidget*, qsizetype> place;
    QWidget* w = units.front();
    do {
        place.insert(w, qsizetype(ring.size()));
        ring.push_back(w);
        w = w->nextInFocusChain();
    } while (w != units.front());
    // A unit takes itself and what lies inside it, in the chain's order from the unit on.
    QHash<const QWidget*, std::vector<size_t>> unitsOf;
    for (size_t u = 0; u < units.size(); ++u)
        unitsOf[units[u]].push_back(u);
    std::vector<std::vector<std::pair<qsizetype, QWidget*>>> members(units.size());
    const qsizetype n = qsizetype(ring.size());
    for (qsizetype i = 0; i < n; ++i) {
        QWidget* widget = ring[size_t(i)];
        // A widget with a focus proxy hands the focus on, so it gets no place of its own in the
        // order.
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy() != nullptr)
            continue;
        // The climb starts at the widget itself, so a single box given as a unit finds itself, and
        // a box deep inside a block finds the block.
        for (const QWidget* up = widget; up != nullptr; up = up->isWindow() ? nullptr : up->parentWidget()) {
            const auto found = unitsOf.constFind(up);
            if (found == unitsOf.constEnd())
                continue;
            // The distance is counted forward round the ring from the unit: with 10 widgets, a
            // unit at 8 and a member at 1, (1 - 8 + 10) % 10 gives 3. Without + n that member
            // would sort before the unit.
            for (size_t u : found.value())
                members[u].emplace_back((i - place.value(up) + n) % n, widget);
        }
    }
    std::vector<QWidget*> chain;
    for (auto& unit : members) {
        std::sort(unit.begin(), unit.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& m : unit)
            chain.push_back(m.second);
    }
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry, Qt::Alignment alignment)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(alignment);
    QRect r = geometry;
    QString shown = text;
    // The text is measured as it is drawn: "&&" is parked as \x01 while the single mnemonic marks
    // are removed, then comes back as one "&". "A && &B" is measured as "A & B".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    const int needed = textWidth(l->font(), shown) + 4;
    // right() is the last pixel inside, hence the + 1 below: a flush-right label at left 100,
    // width 50 has right 149, and a need of 64 moves its left to 86.
    if (needed > r.width()) {
        // A caption set flush right ends where it was designed to end, next to its box.
        if (alignment & Qt::AlignRight)
            r.setLeft(r.right() + 1 - needed);
        else
            r.setWidth(needed);
    }
    l->setGeometry(r);
    return l;
}

QLineEdit* textBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

MaskedEdit* maskedBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* box = new MaskedEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a QDialog a push button is auto-default unless this is switched off.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setGeometry(geometry);
    return b;
}

int placeInRow(const std::vector<QWidget*>& widgets, int left, int gap, const std::vector<int>& designedLefts)
{
    int x = left;
    for (size_t i = 0; i < widgets.size(); ++i) {
        QWidget* w = widgets[i];
        // With gap 10 and left 0, a first widget 50 wide sets x to 60; a designed left of 80 then
        // pushes the second to 80. Widgets beyond the end of designedLefts simply follow on.
        if (i < designedLefts.size())
            x = qMax(x, designedLefts[i]);
        w->setGeometry(x, w->y(), qMax(w->width(), w->sizeHint().width()), w->height());
        x = w->geometry().right() + 1 + gap;
    }
    // Takes back the gap added after the last widget, which gives the first pixel past the row; an
    // empty list gives left - gap.
    return x - gap;
}

void fitWidth(QWidget* widget, int designedWidth, int maxRight)
{
    // maxRight wins over both widths: at x 100 with maxRight 160 the widget gets at most 60. It
    // must already stand at its final x.
    const int wanted = qMax(designedWidth, widget->sizeHint().width());
    widget->resize(qMin(wanted, maxRight - widget->x()), widget->height());
}

void greyBackground(QWidget* box)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
}

void whiteBackground(QWidget* box)
{
    // White as designed on a light palette; on a dark one the palette's own base, so that the
    // palette's text stays readable on it.
    QPalette p = box->palette();
    const QColor base = p.color(QPalette::Active, QPalette::Base);
    p.setColor(QPalette::Base, base.lightness() >= 128 ? QColor(Qt::white) : base);
    box->setPalette(p);
}

} // namespace Tavrolin::FormParts
