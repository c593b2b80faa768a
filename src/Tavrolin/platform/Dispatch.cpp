/*
 * Reads, writes and calls the members of a QObject by name at run time, through Qt's meta-object.
 * Names match by exact spelling first and then without regard to case. Values are converted to the
 * declared type before they reach a declared property or a method, and failures leave as Error
 * exceptions. Nothing is kept between calls; each one looks the name up afresh.
 */
#include "Tavrolin/platform/Dispatch.h"

#include "Tavrolin/platform/Error.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <optional>
#include <vector>

namespace Tavrolin::Dispatch {

namespace {

constexpr int kTypeMismatch = 13;
constexpr int kWrongArguments = 450;

void requireObject(const QObject* object)
{
    if (!object)
        throw Error(Error::ObjectRequired,
                    QCoreApplication::translate("Tavrolin::Error", "Object variable or With block variable not set"));
}

// Being noreturn, it can end a function such as get, which has a result to return, without a
// return statement after it.
[[noreturn]] void notSupported()
{
    throw Error(Error::ObjectDoesNotSupport,
                QCoreApplication::translate("Tavrolin::Error", "Object doesn't support this property or method"));
}

[[noreturn]] void typeMismatch()
{
    throw Error(kTypeMismatch, QCoreApplication::translate("Tavrolin::Error", "Type mismatch"));
}

bool sameName(const QByteArray& a, const char* b, bool exact)
{
    return exact ? a == b : a.compare(b, Qt::CaseInsensitive) == 0;
}

// An invalid property means no match, so callers test isValid(). The second pass lets "conn" find
// a property declared as CoNN; where several differ only in case, the lowest index wins.
QMetaProperty findProperty(const QObject* object, const char* name)
{
    const QMetaObject* meta = object->metaObject();
    const int exact = meta->indexOfProperty(name);
    if (exact >= 0)
        return meta->property(exact);
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (sameName(QByteArray(p.name()), name, false))
            return p;
    }
    return {};
}

// Leaves out signals, which are public too, and slots that are protected or private.
bool callable(const QMetaMethod& m)
{
    return m.access() == QMetaMethod::Public &&
           (m.methodType() == QMetaMethod::Method || m.methodType() == QMetaMethod::Slot);
}

// Methods of that name, exact spelling first; empty when there is none.
std::vector<QMetaMethod> findMethods(const QObject* object, const char* name)
{
    const QMetaObject* meta = object->metaObject();
    std::vector<QMetaMethod> found;
    for (const bool exact : {true, false}) {
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (callable(m) && sameName(m.name(), name, exact))
                found.push_back(m);
        }
        // The pass that ignores case runs only when no exact match exists, so the two kinds are
        // never mixed in one result.
        if (!found.empty())
            break;
    }
    return found;
}

QObject* objectIn(const QVariant& value)
{
    if (!value.isValid() || !(value.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    // The variant stores the pointer itself, so its data is the address of a QObject*. The flag
    // test above is what makes this cast valid for the stored type.
    return *static_cast<QObject* const*>(value.constData());
}

// The value as the given type: an object pointer when the object is of that class, a null or
// empty value as the type's default, anything else by Qt's conversions.
QVariant convertTo(const QVariant& value, QMetaType type)
{
    if (type == QMetaType::fromType<QVariant>() || value.metaType() == type)
        return value;
    if (type.flags() & QMetaType::PointerToQObject) {
        QObject* object = objectIn(value);
        // objectIn gives null both for an empty value and for one that is no object. An empty
        // value passes as a null pointer, while a text such as "abc" is a type mismatch.
        if (!object && value.isValid() && !value.isNull())
            typeMismatch();
        if (object && type.metaObject() && !object->metaObject()->inherits(type.metaObject()))
            typeMismatch();
        return QVariant(type, &object);
    }
    // An empty value becomes the type's default: 0 for an int, an empty text for a QString.
    if (!value.isValid())
        return QVariant(type);
    // convert() works in place, hence the copy. The text "12" becomes the int 12; "abc" fails and
    // raises the mismatch.
    QVariant converted = value;
    if (!converted.convert(type))
        typeMismatch();
    return converted;
}

// The caller must have matched the number of arguments to the method's parameters; it is not
// checked here.
QVariant invoke(QObject* object, const QMetaMethod& method, const QVariantList& args)
{
    // Converted arguments; a parameter of type QVariant takes the caller's value itself.
    std::vector<QVariant> values;
    // argv keeps pointers into these elements. Without the reservation a growing vector would move
    // them and leave the earlier pointers dangling.
    values.reserve(args.size());
    // Slot 0 is for the return value and the arguments follow from slot 1, so two arguments need
    // three entries. A null slot 0 means that no result is collected.
    std::vector<void*> argv(args.size() + 1, nullptr);
    for (int i = 0; i < args.size(); ++i) {
        const QMetaType type = method.parameterMetaType(i);
        values.push_back(convertTo(args[i], type));
        argv[i + 1] = type == QMetaType::fromType<QVariant>() ? static_cast<void*>(&values.back())
                                                               : values.back().data();
    }

    const QMetaType returnType = method.returnMetaType();
    QVariant result;
    QVariant plain;
    if (returnType == QMetaType::fromType<QVariant>()) {
        argv[0] = &result;
    } else if (returnType.isValid() && returnType.id() != QMetaType::Void) {
        // The method assigns its result into this slot, so a constructed value of the return type
        // must already stand there.
        plain = QVariant(returnType);
        argv[0] = plain.data();
    }
    // Straight into the object's own meta-call, so that an error the member raises reaches
    // the caller without passing through the toolkit.
    object->qt_metacall(QMetaObject::InvokeMetaMethod, method.methodIndex(), argv.data());
    // plain is valid only for a typed result. Otherwise result holds the returned QVariant, or
    // stays invalid for a void method.
    return plain.isValid() ? plain : result;
}

// The writer of a write-only member: a public method set<name> taking one argument (Qt has no
// write-only property). Null when there is none.
std::optional<QMetaMethod> findWriter(const QObject* object, const char* name)
{
    // For "hospnum" this looks for "sethospnum", which also finds a method spelled setHospNum.
    const QByteArray writer = QByteArrayLiteral("set") + name;
    for (const QMetaMethod& m : findMethods(object, writer.constData())) {
        if (m.parameterCount() == 1)
            return m;
    }
    return std::nullopt;
}

} // namespace

// Declared properties come first, then dynamic ones, then a method without parameters that returns
// something. A declared property that cannot be read ends the search with an error.
QVariant get(QObject* object, const char* name)
{
    requireObject(object);
    const QMetaProperty p = findProperty(object, name);
    if (p.isValid()) {
        if (!p.isReadable())
            notSupported();
        return p.read(object);
    }
    for (const QByteArray& dynamic : object->dynamicPropertyNames()) {
        if (sameName(dynamic, name, false))
            return object->property(dynamic.constData());
    }
    for (const QMetaMethod& m : findMethods(object, name)) {
        // Void methods are passed over, so reading a name such as "Init" raises an error instead
        // of running it.
        if (m.parameterCount() == 0 && m.returnMetaType().id() != QMetaType::Void)
            return invoke(object, m, {});
    }
    notSupported();
}

// Tries a declared property, then a set method, then a dynamic property that already exists.
void set(QObject* object, const char* name, const QVariant& value)
{
    requireObject(object);
    const QMetaProperty p = findProperty(object, name);
    if (p.isValid()) {
        if (!p.isWritable())
            notSupported();
        if (!p.write(object, convertTo(value, p.metaType())))
            typeMismatch();
        return;
    }
    if (const auto writer = findWriter(object, name)) {
        invoke(object, *writer, {value});
        return;
    }
    for (const QByteArray& dynamic : object->dynamicPropertyNames()) {
        if (sameName(dynamic, name, false)) {
            // setProperty would create a property for an unknown name, so it is reached only after
            // a match and uses the stored spelling.
            object->setProperty(dynamic.constData(), value);
            return;
        }
    }
    notSupported();
}

QVariant call(QObject* object, const char* method, const QVariantList& args)
{
    requireObject(object);
    const std::vector<QMetaMethod> methods = findMethods(object, method);
    if (methods.empty()) {
        // A property read with no arguments is what the platform's call syntax also allowed.
        if (args.isEmpty() && findProperty(object, method).isValid())
            return get(object, method);
        notSupported();
    }
    // The first overload that takes this many arguments (moc lists a method with default
    // arguments once per count).
    for (const QMetaMethod& m : methods) {
        // Only the count decides. If an argument then fails to convert, the mismatch is raised and
        // no other overload is tried.
        if (m.parameterCount() == args.size())
            return invoke(object, m, args);
    }
    throw Error(kWrongArguments,
                QCoreApplication::translate("Tavrolin::Error", "Wrong number of arguments or invalid property assignment"));
}

QObject* toObject(const QVariant& value)
{
    return objectIn(value);
}

// Null when the member holds something other than an object; a name that cannot be read still
// raises an error.
QObject* getObject(QObject* object, const char* name)
{
    return objectIn(get(object, name));
}

// True says that the name exists, not that each use of it works: a member with only a set method
// counts, yet get raises an error for it. A null object gives false here, not an error.
bool has(QObject* object, const char* name)
{
    if (!object)
        return false;
    return findProperty(object, name).isValid() || !findMethods(object, name).empty() ||
           findWriter(object, name) || object->dynamicPropertyNames().contains(QByteArray(name));
}

} // namespace Tavrolin::Dispatch
