#include "Tavrolin/platform/ui/TextWidth.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QThread>
#include <utility>

namespace Tavrolin {

namespace {

// Captions of the forms, a few hundred at most; a caller that measures texts without end
// (messages) only makes the cache start again.
constexpr qsizetype kMostTexts = 4096;

using Widths = QHash<std::pair<QFont, QString>, int>;

Widths* g_widths = nullptr;

// Fonts go before the application does.
void dropWidths()
{
    delete g_widths;
    g_widths = nullptr;
}

} // namespace

int textWidth(const QFont& font, const QString& text)
{
    // Widgets live on the application's thread; anywhere else the text is measured each time.
    if (QCoreApplication::instance() == nullptr || QThread::currentThread() != QCoreApplication::instance()->thread())
        return QFontMetrics(font).horizontalAdvance(text);
    if (g_widths == nullptr) {
        g_widths = new Widths;
        qAddPostRoutine(dropWidths);
    }
    const std::pair<QFont, QString> key{font, text};
    if (const auto found = g_widths->constFind(key); found != g_widths->constEnd())
        return found.value();
    if (g_widths->size() >= kMostTexts)
        g_widths->clear();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    g_widths->insert(key, width);
    return width;
}

} // namespace Tavrolin
