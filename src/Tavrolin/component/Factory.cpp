/*
 * Creates the library's controls from a programmatic or class identifier. createControl does it in
 * one step, while classObject returns a ClassFactory that can create later and repeatedly. Both
 * ways end in createOf, which checks registration and the parent before calling the constructor
 * picked by makerOf; a refusal is thrown as an Error.
 */
#include "Tavrolin/component/Factory.h"

#include "Tavrolin/component/PublicClasses.h"
#include "Tavrolin/component/Registration.h"
#include "Tavrolin/component/TypeInfo.h"
#include "Tavrolin/platform/Error.h"

#include <QCoreApplication>
#include <QWidget>
#include <type_traits>

namespace Tavrolin {

namespace {

using Maker = QWidget* (*)(QWidget*);

// The controls are made; clsDemographics, no control, is not.
template <class Class>
Maker makerFor()
{
    // The branch has to be settled at compile time: a clsDemographics pointer does not convert to
    // QWidget*, so the lambda would not compile for it.
    if constexpr (std::is_base_of_v<QWidget, Class>)
        return [](QWidget* parent) -> QWidget* { return new Class(parent); };
    else
        return nullptr;
}

Maker makerOf(const QString& className)
{
    // Built from the same class list as the meta-type registration, so a class added to
    // TAVROLIN_PUBLIC_CLASSES gets its row here by itself.
    static const struct {
        const char* name;
        Maker make;
    } makers[] = {
#define TAVROLIN_MAKER(name, folder, bitmap) {#name, makerFor<name>()},
        TAVROLIN_PUBLIC_CLASSES(TAVROLIN_MAKER)
#undef TAVROLIN_MAKER
    };
    for (const auto& m : makers) {
        if (className == QLatin1String(m.name))
            return m.make;
    }
    return nullptr;
}

// The classes of the library that hosts do not see.
bool isInternal(QStringView programmaticId)
{
    static const char* const internal[] = {"frmDemographics", "frmPatient", "frmBrowse",
                                           "frmPIC",          "clsAuditTrail", "Module1"};
    for (const char* name : internal) {
        if (programmaticId.compare(QStringLiteral("Tavrolin.") + QLatin1String(name),
                                   Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

[[noreturn]] void refuse(const QString& id, const QString& reason)
{
    throw Error(Error::CannotCreateObject,
                QCoreApplication::translate("Tavrolin::Error", "Cannot create object \"%1\": %2").arg(id, reason));
}

// The creatable class of the identifier, or Error 429 saying why there is none.
const ClassTypeInfo& creatableClass(const QString& programmaticId)
{
    // Without the prefix the lookup is not even tried, so a bare "ctlAddress" is refused, while
    // "tavrolin.ctladdress" passes the prefix test.
    const ClassTypeInfo* info = nullptr;
    if (programmaticId.startsWith(QLatin1String("Tavrolin."), Qt::CaseInsensitive))
        info = typeInfo(programmaticId);
    if (!info) {
        // Only the wording differs: "Tavrolin.frmBrowse" is reported as internal, "Tavrolin.Foo"
        // as unknown, both with the same error code.
        if (isInternal(programmaticId))
            refuse(programmaticId, QStringLiteral("the class is internal to the library."));
        refuse(programmaticId, QStringLiteral("the library has no class of that name."));
    }
    if (!info->creatable)
        refuse(programmaticId, QStringLiteral("the class is not creatable by a host."));
    return *info;
}

QWidget* createOf(const ClassTypeInfo& info, const QString& asked, QWidget* parent)
{
    // Checked before the parent, so an unregistered library gives the registration error even when
    // the parent is null.
    if (!isRegistered())
        refuse(asked, QStringLiteral("the class is not registered."));
    if (!parent)
        throw Error(Error::ClientSiteNotAvailable,
                    QCoreApplication::translate("Tavrolin::Error", "Client site not available: \"%1\" is created only inside a "
                                   "container (a parent widget).")
                        .arg(asked));
    // Relies on every class marked creatable being a widget in the class list; for another one
    // makerOf gives null and there is nothing to call.
    return makerOf(info.className)(parent);
}

} // namespace

QStringList programmaticIds()
{
    QStringList ids;
    if (!isRegistered())
        return ids;
    for (const ClassTypeInfo& c : publicClasses()) {
        if (c.creatable)
            ids << c.programmaticId;
    }
    return ids;
}

QWidget* createControl(const QString& programmaticId, QWidget* parent)
{
    return createOf(creatableClass(programmaticId), programmaticId, parent);
}

QUuid ClassFactory::classId() const
{
    return m_info->classId;
}

QString ClassFactory::programmaticId() const
{
    return m_info->programmaticId;
}

QWidget* ClassFactory::create(QWidget* parent) const
{
    return createOf(*m_info, m_info->programmaticId, parent);
}

ClassFactory classObject(const QUuid& classId)
{
    const QString id = classId.toString();
    for (const ClassTypeInfo& c : publicClasses()) {
        if (c.classId == classId && !classId.isNull()) {
            if (!c.creatable)
                refuse(id, QStringLiteral("the class %1 is not creatable by a host.").arg(c.className));
            return ClassFactory(c);
        }
    }
    refuse(id, QStringLiteral("the library has no class with this identifier."));
}

ClassFactory classObject(const QString& programmaticId)
{
    // Registration is not looked at here; create() checks it each time, so a class object obtained
    // earlier is refused after unregisterServer and works again after registerServer.
    return ClassFactory(creatableClass(programmaticId));
}

} // namespace Tavrolin
