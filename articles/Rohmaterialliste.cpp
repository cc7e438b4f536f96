/*
 * Writes the raw material table to a semicolon-separated file and reads such a file back. The
 * export uses the field names as its header, the same names by which the import finds its columns.
 * The import first checks the whole file and collects the errors; only a file without any reaches
 * the table, where lines update or append rows in a buffer that is committed once.
 */
#include "articles/Rohmaterialliste.h"

#include "frame/menu/CsvLine.h"
#include "frame/menu/CsvTable.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "schema/Fields.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

namespace mivo::articles {

namespace R = mivo::fields::rohmaterial;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const char* const kTexte[] = {R::roh_cbez, R::roh_cfab, R::roh_cmivo};

QString feld(const QString& text) {
    // Only text that would break the line format is quoted, with inner quotes doubled: 3" Rohr
    // becomes "3"" Rohr".
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString t = text;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QString lesen(const QByteArray& bytes) {
    QByteArray b = bytes;
    // If the text then has to be decoded as windows-1252, a mark left in place would turn into
    // stray characters before the first column name.
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // UTF-8 is tried first because its byte rules seldom accept windows-1252 text with umlauts, so
    // the error flag tells the two apart. The flag is meaningful only after the conversion.
    QString text = utf8(b);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi(b)) : QString::fromLatin1(b);
}

int breite(db::DataSession& session, const char* name) {
    const db::FieldMeta* f = session.tableMeta(n(R::kTable)).field(n(name));
    return f ? f->width : 20;
}

}  // namespace

RohmaterialExport rohmaterialExportieren(db::DataSession& session, const QString& datei) {
    RohmaterialExport r;
    if (datei.trimmed().isEmpty()) {
        r.fehler = QStringLiteral("Keine Datei angegeben.");
        return r;
    }
    db::Database& db = session.database();
    QStringList zeilen{QStringList{n(R::roh_nid), n(R::roh_cbez), n(R::roh_cfab), n(R::roh_cmivo)}.join(u';')};
    db.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}, {}", R::roh_nid, R::roh_cbez, R::roh_cfab,
                        R::roh_cmivo, R::kTable, R::roh_cbez, R::roh_nid)
                .arg(db.falseLiteral()),
            {}, [&](QSqlQuery& q) {
                while (q.next())
                    zeilen << QStringList{q.value(0).toString(), feld(q.value(1).toString().trimmed()), feld(q.value(2).toString().trimmed()),
                                          feld(q.value(3).toString().trimmed())}
                                  .join(u';');
                return 0;
            });
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed export
    // leaves an existing file as it was.
    QSaveFile f(datei);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::WriteBom);
    const QByteArray inhalt = utf8(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit()) {
        r.fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(datei, f.errorString());
        return r;
    }
    // The header line is not counted.
    r.zeilen = int(zeilen.size()) - 1;
    return r;
}

RohmaterialImport rohmaterialImportieren(db::DataSession& session, const QString& datei) {
    RohmaterialImport r;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        r.fehler << QStringLiteral("Die Datei %1 konnte nicht gelesen werden: %2").arg(datei, f.errorString());
        return r;
    }
    const QString text = lesen(f.readAll());

    struct Zeile {
        int nr = 0;
        qint64 id = 0;
        QHash<QString, QString> werte;  // only the columns the file has
    };
    std::vector<Zeile> zeilen;
    // Thrown by the problem callback to get out of readCsvTable when the required column is
    // missing; other problems are collected, so the user sees them together.
    struct Stopp : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    try {
        frame::readCsvTable(
            text, {R::roh_cbez},
            [&](const frame::CsvRecord& rec) {
                Zeile z;
                z.nr = rec.line;
                const QString id = rec.get(R::roh_nid).trimmed();
                // An empty number leaves id at 0, and the line is then matched by its name alone.
                if (!id.isEmpty()) {
                    bool ok = false;
                    z.id = id.toLongLong(&ok);
                    if (!ok || z.id < 0) {
                        r.fehler << QStringLiteral("Zeile %1: „%2“ ist keine gültige Nummer.").arg(rec.line).arg(id);
                        return;
                    }
                }
                for (const char* name : kTexte) {
                    // A column absent from the file leaves the stored field untouched, whereas an
                    // empty cell in a column that is present clears it.
                    if (!rec.columns->contains(n(name)))
                        continue;
                    const QString wert = rec.get(name).trimmed();
                    if (wert.size() > breite(session, name)) {
                        r.fehler << QStringLiteral("Zeile %1: „%2“ ist länger als %3 Zeichen (%4).")
                                        .arg(rec.line)
                                        .arg(wert)
                                        .arg(breite(session, name))
                                        .arg(n(name));
                        return;
                    }
                    z.werte.insert(n(name), wert);
                }
                if (z.werte.value(n(R::roh_cbez)).isEmpty()) {
                    r.fehler << QStringLiteral("Zeile %1: Die Bezeichnung fehlt.").arg(rec.line);
                    return;
                }
                zeilen.push_back(std::move(z));
            },
            [&](int line, frame::CsvProblem problem, const QString& what) {
                if (problem == frame::CsvProblem::MissingColumn) {
                    r.fehler << QStringLiteral("Die Datei ist keine Rohmaterialliste: %1.").arg(what);
                    throw Stopp("stop");
                }
                r.fehler << QStringLiteral("Zeile %1: %2").arg(line).arg(what);
            });
    } catch (const Stopp&) {
        return r;
    }
    // A single bad line stops the import before the table is opened.
    if (!r.fehler.isEmpty())
        return r;

    const QString alias = QStringLiteral("rohmaterial_import");
    if (session.isOpen(alias))
        session.close(alias);
    db::Cursor& c = session.openTable(n(R::kTable), alias);
    // Holds row positions, so a stored row changed by two lines counts once.
    QSet<int> geaendert;
    for (const Zeile& z : zeilen) {
        const QString bez = z.werte.value(n(R::roh_cbez));
        // The number is tried first, which lets a line rename its row. An unknown or deleted
        // number falls back to the name, and failing that a row is appended; the number from the
        // file is not written into it.
        bool da = z.id > 0 && c.locateById(z.id) && !c.isDeleted();
        if (!da)
            da = c.locate([&](const db::Cursor& k) {
                // Rows appended earlier in this run are found too, so a new name that occurs twice
                // in the file yields one row.
                return !k.isDeleted() && k.value(n(R::roh_cbez)).toString().trimmed() == bez;
            });
        if (!da) {
            c.append();
            ++r.neu;
        } else {
            bool anders = false;
            for (auto it = z.werte.begin(); it != z.werte.end(); ++it)
                anders = anders || c.value(it.key()).toString().trimmed() != it.value();
            // Lines equal to the stored row are skipped, so importing an unchanged export reports
            // no changes.
            if (!anders)
                continue;
            // A row appended in this run is already counted in neu.
            if (!c.rowAt(c.position()).appended)
                geaendert.insert(c.position());
        }
        for (auto it = z.werte.begin(); it != z.werte.end(); ++it)
            c.setValue(it.key(), db::Value(it.value()));
    }
    r.geaendert = int(geaendert.size());
    const db::CommitResult ok = session.commit(c);
    if (!ok) {
        // The buffered changes are discarded and both counts reset, so the result does not report
        // rows that were not saved.
        c.revert();
        r.fehler << (ok.error.isEmpty() ? ok.conflictText() : ok.error);
        r.neu = r.geaendert = 0;
    }
    session.close(alias);
    return r;
}

}  // namespace mivo::articles
