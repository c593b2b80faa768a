#pragma once

// The record's two master rows on the form: tbMaster (page 1) and tbMaster2 (birth place,
// religion, nationality, employer, education and the four relatives), loaded column by column
// in the field map's order and written back as one statement each.

#include <QString>

namespace Tavrolin {

class ctlPatMaster;

class MasterSections {
public:
    explicit MasterSections(ctlPatMaster& record) : m_record(record) {}

    // The designed empty state of everything these rows fill.
    void clear();

    void LoadMaster(const QString& table, int version);
    void LoadMaster2(const QString& table);
    void UpdateMaster(const QString& table);
    void UpdateMaster2(const QString& table);

private:
    ctlPatMaster& m_record;
};

} // namespace Tavrolin
