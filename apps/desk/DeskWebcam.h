#pragma once

// The desk's webcam object, the one the library reaches through the user-settings object
// (ZORVEKClasses.objWebcam): SetZorvekUser, SaveToDatabase, IDNumber, TakePhoto, GetPhoto.
// TakePhoto uses the machine's camera when it has one and otherwise asks the clerk for an
// image file; photographs are kept per hospital number in a table of the desk's own,
// Patient_Data.tbDeskPhotos, which the desk creates (it is not part of the library's schema).

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace Tavrolin {
class DbConnection;
}

namespace Desk {

// Photographs per hospital number in the desk's own table.
class DeskPhotoStore {
public:
    explicit DeskPhotoStore(const Tavrolin::DbConnection& db) : m_db(db) {}

    // Creates the table when the database has none yet.
    void ensureTable() const;
    // Replaces the hospital number's photograph (a JPEG of at most kMaxSide pixels a side).
    void store(const QString& hospNum, const QImage& photo, const QString& takenBy) const;
    // The hospital number's photograph, or a null image.
    QImage photo(const QString& hospNum) const;

    static constexpr int kMaxSide = 640;

private:
    const Tavrolin::DbConnection& m_db;
};

class DeskWebcam : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool SaveToDatabase READ SaveToDatabase WRITE setSaveToDatabase)
    Q_PROPERTY(QString IDNumber READ IDNumber WRITE setIDNumber)
public:
    // Where a photograph comes from; tests replace them.
    struct Sources {
        std::function<bool()> hasCamera;
        // The camera's picture, or a null image when the clerk cancels.
        std::function<QImage(QWidget* parent)> fromCamera;
        // The chosen file's path, or the empty text when the clerk cancels.
        std::function<QString(QWidget* parent)> chooseFile;
    };
    static Sources machineSources();

    // Photographs are stored on `db`, whose table is created here when missing.
    explicit DeskWebcam(const Tavrolin::DbConnection& db, QObject* parent = nullptr);
    ~DeskWebcam() override;

    void setSources(Sources sources) { m_sources = std::move(sources); }
    // The window the camera and file dialogs open over.
    void setDialogParent(QWidget* parent);

    // The user taking the photograph; its EmployeeCode, when it offers one, is stored with it.
    Q_INVOKABLE void SetZorvekUser(QObject* userSettings);
    bool SaveToDatabase() const { return m_saveToDatabase; }
    void setSaveToDatabase(bool on) { m_saveToDatabase = on; }
    QString IDNumber() const { return m_idNumber; }
    void setIDNumber(const QString& id) { m_idNumber = id; }
    // Takes a photograph and, with SaveToDatabase set, stores it for IDNumber. A clerk who
    // cancels leaves everything as it was; a file that holds no picture is said so.
    Q_INVOKABLE void TakePhoto();
    // The photograph stored for IDNumber, else the one last taken for it unsaved, as a QImage;
    // a null value when there is none.
    Q_INVOKABLE QVariant GetPhoto();

private:
    QImage capture();

    DeskPhotoStore m_store;
    Sources m_sources;
    QPointer<QWidget> m_dialogParent;
    QPointer<QObject> m_user;
    bool m_saveToDatabase = false;
    QString m_idNumber;
    QImage m_last;
    QString m_lastId;   // whose photograph m_last is
};

} // namespace Desk
