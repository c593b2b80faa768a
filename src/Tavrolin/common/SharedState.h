#pragma once

// The library's state per user-interface thread, created on first use on that thread: what the
// host handed over (connection, user-settings object, user ID), the shared code tables, the
// shared age calculator and the shared windows. Dialogs hand their choice to their opener.

#include "Tavrolin/platform/db/DbConnection.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

namespace Tavrolin {

class clsDemographics;

struct ReferralSource {
    QString code;
    QString description;
};

class SharedState {
public:
    static SharedState& current();

    // The shared connection; null until a ctlHeader or ctlPatientSearch ran Init. The host owns it.
    DbConnection* connection() const { return m_connection; }
    void setConnection(DbConnection* connection) { m_connection = connection; }
    // The shared connection, or error 91 when there is none.
    DbConnection& db() const;

    // The host's user-settings object (read late-bound by member name); the host owns it.
    QObject* userSettings() const { return m_userSettings; }
    void setUserSettings(QObject* settings) { m_userSettings = settings; }

    const QString& userId() const { return m_userId; }
    void setUserId(const QString& id) { m_userId = id; }

    // Eight rows after the first Init; empty before. lastIndex is -1 while empty.
    std::vector<ReferralSource> referralSources;
    short referralLastIndex = -1;
    // The rows up to the last index, as the record shows and saves them; none before any Init.
    std::vector<ReferralSource> referralTable() const;

    clsDemographics& demographics();

    // The shared windows, created on first use by their users and reused.
    QPointer<QDialog> browseWindow;
    QPointer<QDialog> demographicsWindow;
    QPointer<QWidget> pictureWindow;

    ~SharedState();

private:
    SharedState();
    QPointer<DbConnection> m_connection;
    QPointer<QObject> m_userSettings;
    QString m_userId;
    std::unique_ptr<clsDemographics> m_demographics;
};

} // namespace Tavrolin
