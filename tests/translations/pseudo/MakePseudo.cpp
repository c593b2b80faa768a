// Writes a pseudo-translation of a translation source: every text accented and in brackets
// ("&Update" -> "[&Úpdáté]"), so that a window under it shows at a glance which texts went
// through the translator. Mnemonics (the letter after '&'), "&&" and the %1 arguments stay as
// they are; the output is a .ts with each translation filled in, for lrelease.
//   tavrolin_make_pseudo IN.ts OUT.ts

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>

namespace {

QString pseudo(const QString& text)
{
    static const QHash<QChar, QChar> accents{
        {u'a', u'á'}, {u'e', u'é'}, {u'i', u'í'}, {u'o', u'ó'}, {u'u', u'ú'},
        {u'A', u'Á'}, {u'E', u'É'}, {u'I', u'Í'}, {u'O', u'Ó'}, {u'U', u'Ú'},
    };
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out += c;
        if (c == u'&' && i + 1 < text.size()) {
            out += text.at(++i);   // the mnemonic letter, or the second '&' of "&&"
            continue;
        }
        if (c == u'%' && i + 1 < text.size() && text.at(i + 1).isDigit())
            continue;
        if (const auto it = accents.constFind(c); it != accents.constEnd())
            out.back() = *it;
    }
    return out + u']';
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavrolin_make_pseudo IN.ts OUT.ts\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "tavrolin_make_pseudo: cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    QXmlStreamReader r(&in);
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    QString source;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QStringView name = r.name();
            if (name == u"TS") {
                w.writeStartElement(QStringLiteral("TS"));
                w.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
                w.writeAttribute(QStringLiteral("language"), QStringLiteral("en_PSEUDO"));
                w.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("en"));
            } else if (name == u"context" || name == u"message") {
                w.writeStartElement(name.toString());
            } else if (name == u"name" || name == u"source" || name == u"comment") {
                const QString text = r.readElementText();
                if (name == u"source")
                    source = text;
                w.writeTextElement(name.toString(), text);
            } else if (name == u"translation") {
                r.skipCurrentElement();
                w.writeTextElement(QStringLiteral("translation"), pseudo(source));
            } else {
                r.skipCurrentElement();
            }
        } else if (r.isEndElement()) {
            const QStringView name = r.name();
            if (name == u"TS" || name == u"context" || name == u"message")
                w.writeEndElement();
        }
    }
    if (r.hasError()) {
        std::fprintf(stderr, "tavrolin_make_pseudo: %s: %s\n", argv[1], qPrintable(r.errorString()));
        return 1;
    }
    w.writeEndDocument();
    return out.flush() ? 0 : 1;
}
