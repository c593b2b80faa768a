#include "Tavrolin/platform/ui/ReadOnlyView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <cmath>
#include <initializer_list>

namespace Tavrolin {

namespace {

double channel(double c)
{
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

QColor mix(const QColor& from, const QColor& to, double t)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()));
}

constexpr double kReadable = 4.5;

// The enabled text faded toward the backgrounds as far as stays readable on each, so disabled
// text still looks disabled; black or white when even the enabled text is not readable there.
QColor readableOn(std::initializer_list<QColor> backgrounds, const QColor& enabledText, const QColor& disabledText)
{
    auto readableOnAll = [&](const QColor& c) {
        for (const QColor& b : backgrounds) {
            if (contrastRatio(c, b) < kReadable)
                return false;
        }
        return true;
    };
    if (readableOnAll(disabledText))
        return disabledText;
    const QColor& first = *backgrounds.begin();
    if (!readableOnAll(enabledText))
        return luminance(first) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    double readable = 0;   // mix(enabledText, first, readable) is readable on every background
    double unreadable = 1;
    for (int i = 0; i < 16; ++i) {
        const double t = (readable + unreadable) / 2;
        (readableOnAll(mix(enabledText, first, t)) ? readable : unreadable) = t;
    }
    // A little less faded than the limit, so that rounding to whole colour steps stays readable.
    return mix(enabledText, first, qMax(0.0, readable - 0.02));
}

QString textOf(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return rich->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    return {};
}

// Disabled widgets get no mouse events; the context menu request goes up to the first enabled
// ancestor, where this filter finds the disabled box under the pointer.
class CopyFromDisabled : public QObject {
public:
    explicit CopyFromDisabled(QWidget* root) : QObject(root), m_root(root) { root->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr)
            return false;
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QWidget* under = w->childAt(menuEvent->pos());
        // The box itself, not a part of it (a combo box's line edit, a viewport).
        while (under != nullptr && under != w && textOf(under).isEmpty() && under->parentWidget() != w)
            under = under->parentWidget();
        if (under == nullptr || under->isEnabled())
            return false;
        const QString text = textOf(under);
        if (text.isEmpty())
            return false;
        QMenu menu(w);
        QAction* copy = menu.addAction(QCoreApplication::translate("Tavrolin::ReadOnlyView", "&Copy"));
        if (menu.exec(menuEvent->globalPos()) == copy)
            QGuiApplication::clipboard()->setText(text);
        return true;
    }

private:
    QPointer<QWidget> m_root;
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QPalette withReadableDisabledText(const QPalette& palette)
{
    QPalette p = palette;
    const struct {
        QPalette::ColorRole text;
        QPalette::ColorRole background;
    } pairs[] = {
        {QPalette::Text, QPalette::Base},
        {QPalette::WindowText, QPalette::Window},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::PlaceholderText, QPalette::Base},
    };
    for (const auto& pair : pairs) {
        // Disabled boxes may be drawn on the window rather than their base: readable on both.
        p.setColor(QPalette::Disabled, pair.text,
                   readableOn({p.color(QPalette::Disabled, pair.background), p.color(QPalette::Disabled, QPalette::Window)},
                              p.color(QPalette::Active, pair.text), p.color(QPalette::Disabled, pair.text)));
    }
    return p;
}

void makeReadOnlyViewReadable(QWidget* root)
{
    root->setPalette(withReadableDisabledText(root->palette()));
    new CopyFromDisabled(root);
}

} // namespace Tavrolin
