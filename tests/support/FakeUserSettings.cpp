/*
 * Keeps the connection without owning it, and makes the ZORVEKClasses object a child freed along
 * with it.
 */
#include "support/FakeUserSettings.h"

namespace Tavrolin::Testing {

FakeUserSettings::FakeUserSettings(DbConnection* connection, QVariant employeeCode,
                                   QObject* parent)
    : QObject(parent)
    , connection(connection)
    , employeeCode(std::move(employeeCode))
    , classes(new FakeZorvekClasses(this))
{
}

} // namespace Tavrolin::Testing
