#pragma once

// How every command of tavrolin-db reports a problem: one line on standard error, named after
// the tool, apart from what the command writes on standard output.

#include <QString>
#include <cstdio>

namespace TavrolinDbTool {

inline void err(const QString& text)
{
    std::fputs(("tavrolin-db: " + text + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

} // namespace TavrolinDbTool
