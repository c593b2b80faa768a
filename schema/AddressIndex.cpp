/*
 * Builds the SQL that splits barangay names into folded words and keeps two side tables in step
 * with them. Fold and separators are read from AddressText character by character and become
 * nested replace() calls for SQLite or one translate() for PostgreSQL. Triggers and fill
 * statements share those expressions, so a row written later gets the words a fill would give it.
 * Changes run in a chain: a changed name alters the words table, whose own triggers alter the word
 * list. In a bulk fill wordsFill comes before wordListFill, which reads what the first wrote.
 */
#include "schema/AddressIndex.h"

#include "Tavrolin/entry/AddressText.h"
#include "Tavrolin/platform/db/SqlDialect.h"

namespace Tavrolin::Schema {

namespace {

const QString kWords = QStringLiteral("tbcoPSGCBarangayWords");
const QString kWordList = QStringLiteral("tbcoPSGCBarangayWordList");
const QString kBarangays = QStringLiteral("tbcoPSGCBarangays");

// Doubles a quote as SQL requires: the character ' comes out as four quotes, two around it and two
// inside.
QString literal(QChar c)
{
    return c == u'\'' ? QStringLiteral("''''") : QStringLiteral("'") + c + u'\'';
}

// The characters the fold changes, with what it makes of them; then the separators (ASCII other
// than letters and digits; NUL never reaches a stored text).
std::vector<std::pair<QChar, QChar>> foldPairs()
{
    std::vector<std::pair<QChar, QChar>> out;
    // If AddressText comes to fold a character beyond U+00FF, this bound has to grow with it, or
    // the SQL words will differ from the C++ ones.
    for (char16_t u = 1; u <= 0xFF; ++u) {
        const QChar c(u);
        // Control characters stay as they are (json_quote escapes them).
        if (AddressText::isSeparator(c))
            continue;
        const QChar f = AddressText::foldChar(c);
        if (f != c)
            out.emplace_back(c, f);
    }
    return out;
}

std::vector<QChar> separators()
{
    std::vector<QChar> out;
    for (char16_t u = 1; u < 0x80; ++u) {
        if (AddressText::isSeparator(QChar(u)))
            out.push_back(QChar(u));
    }
    return out;
}

// Tells which separators can stand in the SQL as themselves; the others, such as a tab, go in by
// number as char(9) or chr(9).
bool printable(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() < 0x7F;
}

} // namespace

QString sqliteWordsOf(const QString& rows)
{
    // replace() is exact and lower() may or may not know more than ASCII, so every change is its
    // own replace(): the same words whichever SQLite writes the row. SQLite's parser takes some
    // thirty nested calls, so they run twenty at a time, each step a one-row json_each beside
    // the last (siblings, which the parser does not nest).
    QStringList steps;
    // Unlike translate(), these replacements run one after another, so the result of a fold must
    // not be a character that a later pair changes again.
    for (const auto& [from, to] : foldPairs())
        steps << QStringLiteral("%1, %2").arg(literal(from), literal(to));
    for (QChar s : separators()) {
        if (s == u' ')
            continue;
        const QString lit = printable(s) ? literal(s) : QStringLiteral("char(%1)").arg(int(s.unicode()));
        steps << lit + QStringLiteral(", ' '");
    }
    QStringList from{rows};
    QString text = QStringLiteral("s.Barangay");
    // With 45 steps, f0 takes the first 20, f1 the next 20 and f2 the last 5; f1 reads f0.value,
    // f2 reads f1.value and j reads f2.value. Within a batch the innermost replace() is the
    // earliest step.
    for (qsizetype first = 0, step = 0; first < steps.size(); first += 20, ++step) {
        QString x = text;
        for (qsizetype i = first; i < std::min(first + 20, steps.size()); ++i)
            x = QStringLiteral("replace(%1, %2)").arg(x, steps[i]);
        from << QStringLiteral("json_each(json_array(%1)) f%2").arg(x).arg(step);
        text = QStringLiteral("f%1.value").arg(step);
    }
    // json_quote escapes what JSON must; the blanks between words become the array's commas.
    from << QStringLiteral("json_each('[' || replace(json_quote(%1), ' ', '\",\"') || ']') j").arg(text);
    // The text san jose becomes ["san","jose"], and j gives two rows. Neighbouring separators,
    // such as a comma and a blank, leave an empty element, which the WHERE drops; DISTINCT merges
    // a word that a name repeats.
    return QStringLiteral("SELECT DISTINCT j.value AS Word, s.pcode, s.MCODE, s.Barangay FROM %1 "
                          "WHERE j.value <> ''").arg(from.join(QStringLiteral(", ")));
}

// translate() maps by position: the nth character of its second argument becomes the nth of the
// third. Both strings must grow together, since a source character without a partner would be
// deleted from the text.
QString postgresWordText(const QString& expression)
{
    QString from;
    QString to;
    QStringList controls;
    for (const auto& [f, t] : foldPairs()) {
        from += f;
        to += t;
    }
    for (QChar s : separators()) {
        if (printable(s)) {
            from += s;
            to += u' ';
        } else {
            controls << QStringLiteral("chr(%1)").arg(int(s.unicode()));
        }
    }
    // Quotes are doubled after the loop and in this string alone: the server reads the pair as one
    // character, so the positions still match `to`.
    from.replace(u'\'', QStringLiteral("''"));
    QString fromSql = u'\'' + from + u'\'';
    for (const QString& c : controls) {
        fromSql += QStringLiteral(" || ") + c;
        to += u' ';
    }
    return QStringLiteral("translate(%1, %2, '%3')").arg(expression, fromSql, to);
}

// Handles insert and delete but not update, so a Word changed in place would not reach the list;
// barangayWordTriggers changes words by deleting and inserting.
std::vector<Trigger> wordListTriggers()
{
    // A word leaves the list when its last row goes: with san in three names, deleting two keeps
    // it. The test works because an AFTER trigger no longer sees the deleted row.
    const QString function = QStringLiteral(
        "CREATE OR REPLACE FUNCTION Build_File.%1_list() RETURNS trigger LANGUAGE plpgsql AS $$\n"
        "BEGIN\n"
        "  IF TG_OP = 'DELETE' THEN\n"
        "    DELETE FROM Build_File.%2 l WHERE l.Word = OLD.Word AND NOT EXISTS "
        "(SELECT 1 FROM Build_File.%1 w WHERE w.Word = OLD.Word);\n"
        "  ELSE\n"
        "    INSERT INTO Build_File.%2 (Word) VALUES (NEW.Word) ON CONFLICT DO NOTHING;\n"
        "  END IF;\n"
        "  RETURN NULL;\n"
        "END $$").arg(kWords, kWordList);
    auto trigger = [&](const char* event) {
        return QStringLiteral("CREATE OR REPLACE TRIGGER %1_list_%2 AFTER %3 ON Build_File.%1 "
                              "FOR EACH ROW EXECUTE FUNCTION Build_File.%1_list()")
            .arg(kWords, QString::fromLatin1(event).toLower(), QString::fromLatin1(event));
    };
    // SQLite takes no schema name on the table a trigger body writes to and looks in the trigger's
    // own database, hence the bare names there. On PostgreSQL both entries carry the shared
    // function, which CREATE OR REPLACE allows to run twice.
    return {
        Trigger{kWords + QStringLiteral("_list_insert"),
                {QStringLiteral("CREATE TRIGGER IF NOT EXISTS Build_File.%1_list_insert AFTER INSERT ON %1 BEGIN\n"
                                "  INSERT OR IGNORE INTO %2 (Word) VALUES (new.Word);\nEND").arg(kWords, kWordList)},
                {function, trigger("INSERT")}},
        Trigger{kWords + QStringLiteral("_list_delete"),
                {QStringLiteral("CREATE TRIGGER IF NOT EXISTS Build_File.%1_list_delete AFTER DELETE ON %1 BEGIN\n"
                                "  DELETE FROM %2 WHERE Word = old.Word AND NOT EXISTS "
                                "(SELECT 1 FROM %1 WHERE Word = old.Word);\nEND").arg(kWords, kWordList)},
                {function, trigger("DELETE")}},
    };
}

QString wordListFill(Backend backend)
{
    // Words already listed are skipped, so a repeated run adds nothing.
    if (backend == Backend::SQLite)
        return QStringLiteral("INSERT OR IGNORE INTO Build_File.%1 (Word) SELECT DISTINCT Word FROM Build_File.%2")
            .arg(kWordList, kWords);
    return QStringLiteral("INSERT INTO Build_File.%1 (Word) SELECT DISTINCT Word FROM Build_File.%2 "
                          "ON CONFLICT DO NOTHING").arg(kWordList, kWords);
}

std::vector<Trigger> barangayWordTriggers()
{
    // The new row is dressed as a one-row select named s with the columns sqliteWordsOf expects,
    // so trigger and wordsFill share one expression.
    const QString add = QStringLiteral("INSERT OR IGNORE INTO %1 (Word, pcode, MCODE, Barangay) %2;")
                            .arg(kWords, sqliteWordsOf(QStringLiteral(
                                "(SELECT new.pcode AS pcode, new.MCODE AS MCODE, new.Barangay AS Barangay) s")));
    // A name another row still holds keeps its words.
    const QString remove = QStringLiteral(
        "DELETE FROM %1 WHERE pcode = old.pcode AND MCODE = old.MCODE AND Barangay = old.Barangay "
        "AND NOT EXISTS (SELECT 1 FROM %2 b WHERE b.pcode = old.pcode AND b.MCODE = old.MCODE "
        "AND b.Barangay = old.Barangay);").arg(kWords, kBarangays);
    // On an update the old words go before the new ones come. The row already holds its new values
    // by then, so an update that leaves name and codes as they were finds itself in the NOT EXISTS
    // and keeps its words.
    const QString function = QStringLiteral(
        "CREATE OR REPLACE FUNCTION Build_File.%1_words() RETURNS trigger LANGUAGE plpgsql AS $$\n"
        "BEGIN\n"
        "  IF TG_OP IN ('DELETE', 'UPDATE') THEN\n"
        "    DELETE FROM Build_File.%2 w WHERE w.pcode = OLD.pcode AND w.MCODE = OLD.MCODE "
        "AND w.Barangay = OLD.Barangay AND NOT EXISTS (SELECT 1 FROM Build_File.%1 b "
        "WHERE b.pcode = OLD.pcode AND b.MCODE = OLD.MCODE AND b.Barangay = OLD.Barangay);\n"
        "  END IF;\n"
        "  IF TG_OP IN ('INSERT', 'UPDATE') THEN\n"
        "    INSERT INTO Build_File.%2 (Word, pcode, MCODE, Barangay) SELECT DISTINCT s.w, NEW.pcode, "
        "NEW.MCODE, NEW.Barangay FROM regexp_split_to_table(%3, ' ') AS s(w) WHERE s.w <> '' "
        "ON CONFLICT DO NOTHING;\n"
        "  END IF;\n"
        "  RETURN NULL;\n"
        "END $$").arg(kBarangays, kWords, postgresWordText(QStringLiteral("NEW.Barangay")));
    // Name and event are separate because the update event carries a column list, which cannot be
    // part of a trigger name.
    auto trigger = [&](const char* name, const char* event) {
        return QStringLiteral("CREATE OR REPLACE TRIGGER %1_words_%2 AFTER %3 ON Build_File.%1 "
                              "FOR EACH ROW EXECUTE FUNCTION Build_File.%1_words()")
            .arg(kBarangays, QString::fromLatin1(name), QString::fromLatin1(event));
    };
    return {
        Trigger{kBarangays + QStringLiteral("_words_insert"),
                {QStringLiteral("CREATE TRIGGER IF NOT EXISTS Build_File.%1_words_insert AFTER INSERT ON %1 BEGIN\n"
                                "  %2\nEND").arg(kBarangays, add)},
                {function, trigger("insert", "INSERT")}},
        Trigger{kBarangays + QStringLiteral("_words_delete"),
                {QStringLiteral("CREATE TRIGGER IF NOT EXISTS Build_File.%1_words_delete AFTER DELETE ON %1 BEGIN\n"
                                "  %2\nEND").arg(kBarangays, remove)},
                {function, trigger("delete", "DELETE")}},
        Trigger{kBarangays + QStringLiteral("_words_update"),
                {QStringLiteral("CREATE TRIGGER IF NOT EXISTS Build_File.%1_words_update AFTER UPDATE OF pcode, MCODE, "
                                "Barangay ON %1 BEGIN\n  %2\n  %3\nEND").arg(kBarangays, remove, add)},
                {function, trigger("update", "UPDATE OF pcode, MCODE, Barangay")}},
    };
}

QString wordsFill(Backend backend)
{
    if (backend == Backend::SQLite) {
        return QStringLiteral("INSERT OR IGNORE INTO Build_File.%1 (Word, pcode, MCODE, Barangay) %2")
            .arg(kWords, sqliteWordsOf(QStringLiteral("Build_File.%1 s").arg(kBarangays)));
    }
    // A function in FROM may refer to the items before it (it is implicitly lateral), so the split
    // runs once for each row of b.
    return QStringLiteral(
        "INSERT INTO Build_File.%1 (Word, pcode, MCODE, Barangay) SELECT DISTINCT s.w, b.pcode, b.MCODE, "
        "b.Barangay FROM Build_File.%2 b, regexp_split_to_table(%3, ' ') AS s(w) WHERE s.w <> '' "
        "ON CONFLICT DO NOTHING").arg(kWords, kBarangays, postgresWordText(QStringLiteral("b.Barangay")));
}

} // namespace Tavrolin::Schema
