#pragma once

// What the fuzz targets share: the input as text, split into lines, and a check that stops the
// run with the broken rule and the input that broke it.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Tavrolin::Fuzz {

inline QString inputText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Line i of the input, or the empty text when it has fewer lines.
inline QString line(const QStringList& lines, int i)
{
    return i < lines.size() ? lines[i] : QString();
}

inline QString shown(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return u'"' + out + u'"';
}

[[noreturn]] inline void fail(const char* rule, const QString& detail)
{
    std::fprintf(stderr, "rule broken: %s\n  %s\n", rule, qPrintable(detail));
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                          \
    do {                                                                                       \
        if (!(condition))                                                                      \
            ::Tavrolin::Fuzz::fail(#condition, (detail));                                      \
    } while (0)

} // namespace Tavrolin::Fuzz
