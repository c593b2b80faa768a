/*
 * Damages one leaf page in the middle of a table's b-tree and leaves the other pages as they were.
 * SQLite itself is asked for the table's root page; from there the file is read as raw bytes and
 * the tree is walked down to its leaves. The result is the number of the damaged page, or 0 after
 * a reported test failure. Only the main database file is read and written.
 */
#include "DamagedSqlite.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace Tavrolin::Testing {

namespace {

int rootPageOf(const QString& file, const QString& table)
{
    const QString name = QStringLiteral("damage-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // SQLite numbers pages from 1, so 0 is free to mean that the file did not open or has no such
    // table.
    int root = 0;
    {
        // The inner block ends the life of db and q before removeDatabase, which otherwise warns
        // that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // Read-only, so a wrong path is not turned into a new, empty database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select rootpage from sqlite_schema where type = 'table' and name = ?"));
            q.addBindValue(table);
            if (q.exec() && q.next())
                root = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return root;
}

// The file format stores numbers high byte first: bytes 10 00 (hex) give 4096. The caller keeps at
// + size within bytes.
quint32 bigEndian(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | quint8(bytes.at(at + i));
    return v;
}

} // namespace

int damageMiddleLeafPage(const QString& file, const QString& table)
{
    const int root = rootPageOf(file, table);
    if (root <= 0) {
        ADD_FAILURE() << "no table " << table.toStdString() << " in " << file.toStdString();
        return 0;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite)) {
        ADD_FAILURE() << "cannot open " << file.toStdString();
        return 0;
    }
    const QByteArray header = f.read(100);
    quint32 pageSize = bigEndian(header, 16, 2);
    // 65536 does not fit in two bytes, so the format writes it as 1.
    if (pageSize == 1)
        pageSize = 65536;

    // The leaves of a table b-tree, left to right: interior pages (type 5) list their children
    // in the cell pointer array, the right-most child in the header.
    std::vector<quint32> leaves;
    const std::function<void(quint32)> walk = [&](quint32 page) {
        // Page 3 with 4096-byte pages starts at byte 8192.
        f.seek(qint64(page - 1) * pageSize);
        const QByteArray bytes = f.read(pageSize);
        // Page 1 begins with the 100-byte file header, and its b-tree header comes after that.
        const qsizetype at = page == 1 ? 100 : 0;
        const quint8 type = quint8(bytes.at(at));
        if (type == 0x0D) {
            leaves.push_back(page);
            return;
        }
        if (type != 0x05)
            return;
        const quint32 cells = bigEndian(bytes, at + 3, 2);
        // An interior page's header takes 12 bytes, then come 2-byte cell offsets counted from the
        // start of the page; each cell begins with its 4-byte child page number.
        for (quint32 i = 0; i < cells; ++i)
            walk(bigEndian(bytes, bigEndian(bytes, at + 12 + 2 * i, 2), 4));
        walk(bigEndian(bytes, at + 8, 4));
    };
    walk(quint32(root));
    // With three leaves or more the chosen one has a neighbour on both sides: of 3 it is index 1,
    // of 4 index 2.
    if (leaves.size() < 3) {
        ADD_FAILURE() << table.toStdString() << " has " << leaves.size() << " leaf pages, too few to damage one in the middle";
        return 0;
    }
    const quint32 page = leaves[leaves.size() / 2];
    f.seek(qint64(page - 1) * pageSize);
    // Overwrites the page type and the counts after it; 0xFF is no valid b-tree page type.
    f.write(QByteArray(12, char(0xFF)));
    f.close();
    return int(page);
}

} // namespace Tavrolin::Testing
