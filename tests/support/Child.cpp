#include "support/Child.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace Tavrolin::Testing {

void missingChild(const QObject& parent, const char* className, const QString& name)
{
    const QString where = parent.objectName().isEmpty() ? QString::fromLatin1(parent.metaObject()->className())
                                                        : parent.objectName();
    const std::string text =
        QStringLiteral("no %1 named \"%2\" in %3").arg(QString::fromLatin1(className), name, where).toStdString();
    // Reported here as well: the exception may end in a guard that only shows it.
    ADD_FAILURE() << text;
    throw std::runtime_error(text);
}

} // namespace Tavrolin::Testing
