#pragma once

// Test double of the host's patient object (banners/PatientObject.h): every member a dynamic
// property, every part another such object, so that a test can leave any member or part out
// and see the banner stop at the read that needs it.

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QVariant>

namespace Tavrolin::Testing {

class FakeHostObject : public QObject {
    Q_OBJECT
public:
    explicit FakeHostObject(QObject* parent = nullptr) : QObject(parent) {}

    FakeHostObject& set(const char* member, const QVariant& value);
    // A new part under that member name (an object the test fills in turn).
    FakeHostObject* addPart(const char* member);
    // A part with only `Text`.
    FakeHostObject& addTextPart(const char* member, const QString& text);
    // The part of that name, or null.
    FakeHostObject* part(const char* member) const;
    // The object no longer offers the member.
    void remove(const char* member);
};

enum class FakeStay { InPatient, OutPatient };

// A patient whose every member is filled with values the tests recognise (see FakePatient.cpp);
// the type is "I" or "O" after the stay, and both stay parts are there, as the contract asks.
FakeHostObject* makeFakePatient(FakeStay stay, QObject* parent = nullptr);

// The photograph the fake patient carries.
QImage fakePatientPicture();

} // namespace Tavrolin::Testing
