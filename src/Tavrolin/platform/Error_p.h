#pragma once

// What an Error carries, kept out of the installed header so that it can change without
// breaking hosts.

#include "Tavrolin/platform/Error.h"

#include <QByteArray>

namespace Tavrolin {

class ErrorPrivate {
public:
    int m_number;
    QString m_description;
    QString m_nativeCode;
    QString m_statement;
    QByteArray m_what;
};

} // namespace Tavrolin
