#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>

namespace Tavrolin::Testing {

namespace {

QString nameOf(const QWidget& w)
{
    QString path = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
    for (const QWidget* p = w.parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(u"qt_")) {
            path = p->objectName() + u'/' + path;
            break;
        }
    }
    return path;
}

// A caption as it is drawn: "&&" is one ampersand, a single "&" marks the mnemonic.
QString drawnText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

bool isInternal(const QWidget& w)
{
    // Qt's own parts of a composite widget (scroll bars, viewports, the line edit of a spin
    // box) are laid out by Qt.
    return w.objectName().startsWith(u"qt_") || qobject_cast<const QScrollBar*>(&w) != nullptr
        || qobject_cast<const QTabBar*>(&w) != nullptr || qobject_cast<const QStackedWidget*>(&w) != nullptr;
}

void captionFault(const QWidget& w, QStringList& faults)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText
            || !label->pixmap().isNull())
            return;
        const QString text = label->buddy() || label->text().contains(u'&') ? drawnText(label->text()) : label->text();
        int needed = 0;
        for (const QString& line : text.split(u'\n'))   // a plain label draws its lines apart
            needed = qMax(needed, label->fontMetrics().horizontalAdvance(line));
        const int room = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
        if (needed > room)
            faults << QStringLiteral("%1: caption \"%2\" needs %3 px, has %4").arg(nameOf(w), text).arg(needed).arg(room);
        return;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (button->text().isEmpty())
            return;
        // A button's size hint is what its style needs to draw the caption whole; a push
        // button's hint also holds the style's smallest width for a dialog's buttons, which
        // says nothing about its caption.
        int needed = button->sizeHint().width();
        if (const auto* push = qobject_cast<const QPushButton*>(button)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            option.icon = push->icon();
            option.iconSize = push->iconSize();
            const QSize text = push->fontMetrics().size(Qt::TextShowMnemonic, push->text());
            const int margin = 2 * (push->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, push)
                                    + push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, push));
            needed = qMin(needed, text.width() + margin + (push->icon().isNull() ? 0 : push->iconSize().width() + 4));
        }
        if (needed > button->width())
            faults << QStringLiteral("%1: caption \"%2\" needs %3 px, has %4")
                          .arg(nameOf(w), drawnText(button->text()))
                          .arg(needed)
                          .arg(button->width());
    }
}

// The part of a frame's area that its children may use: inside the border, and below the
// title of a group box.
QRect usableArea(const QWidget& parent)
{
    if (const auto* group = qobject_cast<const QGroupBox*>(&parent)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        QRect area = group->rect();
        if (!group->title().isEmpty())
            area.setTop(label.bottom() + 1);
        return area;
    }
    return parent.rect();
}

void visit(const QWidget& parent, const LayoutRules& rules, QStringList& faults)
{
    if (rules.skip.contains(parent.objectName()))
        return;
    if (qobject_cast<const QAbstractScrollArea*>(&parent) != nullptr)
        return;   // its children are the scrolled content and Qt's parts
    const QRect area = usableArea(parent);
    std::vector<const QWidget*> children;
    for (QObject* o : parent.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w == nullptr || w->isWindow() || !w->isVisibleTo(&parent) || isInternal(*w))
            continue;
        if (w->width() <= 0 || w->height() <= 0)
            continue;
        children.push_back(w);
    }
    for (const QWidget* w : children) {
        captionFault(*w, faults);
        // Controls kept beyond a frame's edge on purpose are hidden, so what is visible must lie
        // inside its frame.
        if (!area.contains(w->geometry()) && !rules.mayOverlap.contains(w->objectName())) {
            const QRect g = w->geometry();
            faults << QStringLiteral("%1: (%2,%3 %4x%5) runs past %6 (%7,%8 %9x%10)")
                          .arg(nameOf(*w))
                          .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                          .arg(nameOf(parent))
                          .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        for (size_t j = i + 1; j < children.size(); ++j) {
            const QWidget& a = *children[i];
            const QWidget& b = *children[j];
            if (rules.mayOverlap.contains(a.objectName()) || rules.mayOverlap.contains(b.objectName()))
                continue;
            if (a.geometry().intersects(b.geometry()))
                faults << QStringLiteral("%1 and %2 overlap").arg(nameOf(a), nameOf(b));
        }
    }
    for (const QWidget* w : children)
        visit(*w, rules, faults);
    // The pages of a tab widget are children of its stack, which the loop above passes over.
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&parent)) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            if (page == nullptr || !tabs->isTabVisible(i))
                continue;
            // A page not shown yet has not been given its size; it will be the current one's.
            if (page != tabs->currentWidget())
                page->resize(tabs->currentWidget()->size());
            visit(*page, rules, faults);
        }
    }
}

} // namespace

AppFont::AppFont(double points) : m_previous(QApplication::font())
{
    if (points > 0) {
        QFont f = m_previous;
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }
}

AppFont::~AppFont()
{
    QApplication::setFont(m_previous);
}

QStringList layoutFaults(const QWidget& top, const LayoutRules& rules)
{
    QStringList faults;
    captionFault(top, faults);
    visit(top, rules, faults);
    return faults;
}

} // namespace Tavrolin::Testing
