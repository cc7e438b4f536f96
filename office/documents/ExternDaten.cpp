/*
 * Keeps outside ODBC connections and named SQL queries in two tables of the program's database and
 * runs such a query against its source. ansichtLesen ties the rest together: it finds the view by
 * name, passes its SQL through nurLesend, loads the connection with its clear password, builds the
 * connection text with odbcText and copies the result into a Fremdtabelle. A failed save is thrown
 * as a DbError, whereas ansichtLesen reports the failures it detects itself through `fehler` and
 * nullopt. Each function that touches the stored tables opens its own DataSession, and results are
 * returned as plain values rather than cursors.
 */
#include "office/documents/ExternDaten.h"

#include "frame/data/RecordAccess.h"
#include "masters/settings/Passwortschutz.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::office::documents {

namespace {

namespace C = mivo::fields::external_connections;
namespace V = mivo::fields::external_views;

QString n(const char* name) { return QString::fromLatin1(name); }

// Numbers the Qt connections ansichtLesen opens. Qt keeps connections by name, and adding a second
// one under a name in use would replace the first.
QAtomicInt zaehler;

// Leaves `passwort` empty; verbindung() fills it in afterwards from the same row.
ExterneVerbindung verbindungAus(const db::Cursor& c) {
    ExterneVerbindung v;
    v.id = c.value(n(C::ecn_nid)).toInt();
    v.name = c.value(n(C::ecn_cname)).toString().trimmed();
    v.datenquelle = c.value(n(C::ecn_cdsn)).toString().trimmed();
    v.benutzer = c.value(n(C::ecn_cuser)).toString().trimmed();
    return v;
}

// The values are matched to ExterneAnsicht by position, so their order must follow its members:
// id, name, connection id, SQL. The name is trimmed, the SQL text is kept as stored.
ExterneAnsicht ansichtAus(const db::Cursor& c) {
    return {c.value(n(V::exv_nid)).toInt(), c.value(n(V::exv_cname)).toString().trimmed(), c.value(n(V::exv_nconnid)).toInt(),
            c.value(n(V::exv_msql)).toString()};
}

// Turns a failed commit into an exception, so the code after a call can take the row as stored.
void speichern(db::DataSession& s, db::Cursor& c) {
    const db::CommitResult r = s.commit(c);
    if (!r.ok)
        throw db::DbError(r.errorKind, r.error);
}

// A value of a connection text that could end the value or add an option goes in braces, a
// closing brace doubled; a plain value stays bare, as some drivers keep braces as part of it.
QString geklammert(const QString& wert) {
    // Matches the empty text too, which therefore stays bare. `lager` is returned unchanged,
    // `a;b}c` becomes `{a;b}}c}`, and a blank inside the value is also enough to bring the braces.
    static const QRegularExpression einfach(QStringLiteral("^[^;{}=\\s]*$"));
    if (einfach.match(wert).hasMatch())
        return wert;
    return u'{' + QString(wert).replace(u'}', QStringLiteral("}}")) + u'}';
}

// The text with comments and quoted parts blanked, so that only the statement's own words remain.
QString ohneTexte(const QString& sql) {
    // Characters are overwritten with blanks instead of removed, so the length and all positions
    // stay the same while the loop walks through. The quote marks themselves remain.
    QString out = sql;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == u'\'' || c == u'"') {
            // Looks for the same mark that opened the text. A doubled quote as in 'it''s' is read
            // as two texts side by side, which blanks the same words; without a closing mark
            // everything to the end is blanked.
            qsizetype j = i + 1;
            while (j < out.size() && out[j] != c)
                ++j;
            for (qsizetype k = i + 1; k < j && k < out.size(); ++k)
                out[k] = u' ';
            // Lands on the closing quote, and the loop's own step moves past it; otherwise that
            // quote would be taken as the start of a new text.
            i = j;
        } else if (c == u'-' && i + 1 < out.size() && out[i + 1] == u'-') {
            qsizetype j = i;
            while (j < out.size() && out[j] != u'\n')
                out[j++] = u' ';
            i = j;
        } else if (c == u'/' && i + 1 < out.size() && out[i + 1] == u'*') {
            const qsizetype ende = out.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype bis = ende < 0 ? out.size() : ende + 2;
            for (qsizetype k = i; k < bis; ++k)
                out[k] = u' ';
            i = bis - 1;
        }
    }
    return out;
}

}  // namespace

std::vector<ExterneVerbindung> verbindungen(db::Database& db) {
    db::DataSession s(db);
    db::Cursor& c = s.openTable(n(C::kTable), {}, {.order = n(C::ecn_cname), .readOnly = true});
    std::vector<ExterneVerbindung> out;
    for (bool ok = c.first(); ok; ok = c.next())
        out.push_back(verbindungAus(c));
    return out;
}

std::optional<ExterneVerbindung> verbindung(db::Database& db, qint64 id) {
    db::DataSession s(db);
    db::Cursor& c = s.openTable(n(C::kTable), {}, db::OpenSpec::byKey(n(C::ecn_nid), id));
    // ansichtLesen turns this nullopt into its message that no connection is set for the view.
    if (!c.first())
        return std::nullopt;
    ExterneVerbindung v = verbindungAus(c);
    v.passwort = masters::settings::passwortKlartext(db, c.value(n(C::ecn_mpasswort)).toString());
    return v;
}

qint64 verbindungSpeichern(db::Database& db, const ExterneVerbindung& v, bool passwortBehalten) {
    db::DataSession s(db);
    db::Cursor& c = s.openTable(n(C::kTable), {}, db::OpenSpec::byKey(n(C::ecn_nid), v.id));
    qint64 id = v.id;
    // The first() call also places the cursor on the found row. An id whose row is gone gets a new
    // record like id 0 does, so the returned id can differ from `v.id`, and callers should go on
    // with the returned one.
    if (v.id == 0 || !c.first())
        id = frame::neuer_datensatz(s, n(C::kTable), n(C::ecn_nid));
    c.setValue(n(C::ecn_cname), v.name.trimmed());
    c.setValue(n(C::ecn_cdsn), v.datenquelle.trimmed());
    c.setValue(n(C::ecn_cuser), v.benutzer.trimmed());
    // An empty password without `passwortBehalten` overwrites the stored one; a password that is
    // not empty replaces it whatever the flag says.
    if (!(passwortBehalten && v.passwort.isEmpty()))
        c.setValue(n(C::ecn_mpasswort), db::Value::memo(masters::settings::passwortSchuetzen(db, v.passwort)));
    speichern(s, c);
    return id;
}

std::optional<ExterneAnsicht> ansicht(db::Database& db, const QString& name) {
    db::DataSession s(db);
    db::Cursor& c = s.openTable(n(V::kTable), {}, {.readOnly = true});
    const QString gesucht = name.trimmed();
    // Both sides are trimmed and compared without case here in the program, so `ansicht_lager `
    // finds `ANSICHT_Lager`.
    if (!c.locate([&](const db::Cursor& z) { return z.value(n(V::exv_cname)).toString().trimmed().compare(gesucht, Qt::CaseInsensitive) == 0; }))
        return std::nullopt;
    return ansichtAus(c);
}

ExterneAnsicht ansichtOeffnen(db::Database& db, const QString& name) {
    if (std::optional<ExterneAnsicht> a = ansicht(db, name))
        return *a;
    ExterneAnsicht neu;
    neu.name = name.trimmed();
    // Stored with connection 0 and an empty SQL text, to be completed by a later ansichtSpeichern.
    ansichtSpeichern(db, neu);
    // Read again because `neu` still has id 0 and ansichtSpeichern returns none. A failed save has
    // already thrown, which is why the result is dereferenced without a test.
    return *ansicht(db, name);
}

void ansichtSpeichern(db::Database& db, const ExterneAnsicht& a) {
    db::DataSession s(db);
    db::Cursor& c = s.openTable(n(V::kTable), {}, db::OpenSpec::byKey(n(V::exv_nid), a.id));
    // Same rule as for connections: id 0 or an id without a row appends a record.
    if (a.id == 0 || !c.first())
        frame::neuer_datensatz(s, n(V::kTable), n(V::exv_nid));
    c.setValue(n(V::exv_cname), a.name.trimmed());
    c.setValue(n(V::exv_nconnid), a.verbindung);
    c.setValue(n(V::exv_msql), db::Value::memo(a.sql));
    speichern(s, c);
}

QString odbcText(const ExterneVerbindung& v) {
    // A source containing `=` counts as a whole connection text and is taken over as it is;
    // anything else is a DSN name. Source `Lager`, user `max` and password `a;b` give
    // `DSN=Lager;UID=max;PWD={a;b};`.
    QString text = v.datenquelle.trimmed();
    if (!text.contains(u'='))
        text = QStringLiteral("DSN=") + geklammert(text);
    // Without the separator the UID below would run into the last value of a connection text that
    // does not end in one.
    if (!text.isEmpty() && !text.endsWith(u';'))
        text += u';';
    if (!v.benutzer.isEmpty())
        text += QStringLiteral("UID=") + geklammert(v.benutzer) + u';';
    if (!v.passwort.isEmpty())
        text += QStringLiteral("PWD=") + geklammert(v.passwort) + u';';
    return text;
}

bool nurLesend(const QString& sql) {
    // Works on the blanked text, so a semicolon or keyword inside quotes or a comment does not
    // count. Closing semicolons are dropped first: `SELECT 1;` passes, `SELECT 1; SELECT 2` is
    // refused.
    QString t = ohneTexte(sql).trimmed();
    while (t.endsWith(u';'))
        t = t.chopped(1).trimmed();
    if (t.contains(u';'))
        return false;  // a second statement
    // The first word ends at a blank or an opening parenthesis and empty pieces are skipped, so
    // both `SELECT(1)` and `(SELECT 1)` yield SELECT.
    const QString erstes = t.section(QRegularExpression(QStringLiteral("\\s+|\\(")), 0, 0, QString::SectionSkipEmpty).toUpper();
    if (erstes != u"SELECT" && erstes != u"WITH")
        return false;
    // A WITH may carry a writing statement; SELECT ... INTO makes a table.
    static const QRegularExpression schreibend(QStringLiteral("\\b(INSERT|UPDATE|DELETE|MERGE|INTO|CREATE|DROP|ALTER|TRUNCATE|GRANT|EXEC|EXECUTE|CALL|COPY)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Whole words count: a column `update_datum` passes, since the underscore belongs to the word,
    // while an unquoted column named `copy` gets the query refused.
    return !schreibend.match(t).hasMatch();
}

std::optional<Fremdtabelle> ansichtLesen(db::Database& db, const QString& name, QString& fehler) {
    fehler.clear();
    const std::optional<ExterneAnsicht> a = ansicht(db, name);
    if (!a) {
        fehler = QStringLiteral("Die Datenbankansicht \"%1\" ist nicht eingerichtet.").arg(name.trimmed());
        return std::nullopt;
    }
    // Checked on each read, because ansichtSpeichern stores whatever text it is given.
    if (!nurLesend(a->sql)) {
        fehler = QStringLiteral("Die Abfrage der Ansicht \"%1\" ist keine reine Leseabfrage (SELECT) und wird nicht ausgeführt.").arg(a->name);
        return std::nullopt;
    }
    const std::optional<ExterneVerbindung> v = verbindung(db, a->verbindung);
    if (!v) {
        fehler = QStringLiteral("Für die Ansicht \"%1\" ist keine Datenverbindung eingestellt.").arg(a->name);
        return std::nullopt;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
        fehler = QStringLiteral("Der ODBC-Treiber fehlt.");
        return std::nullopt;
    }
    const QString verbindungsname = QStringLiteral("mivo-ansicht-%1").arg(zaehler.fetchAndAddRelaxed(1));
    // Declared outside the block below so that the result outlives the connection and query
    // objects.
    std::optional<Fremdtabelle> out;
    {
        QSqlDatabase fremd = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), verbindungsname);
        fremd.setDatabaseName(odbcText(*v));
        // The driver manager is asked for a read-only connection, and the statement runs in a
        // read-only transaction that is rolled back: the view never writes to the source.
        fremd.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY;SQL_ATTR_LOGIN_TIMEOUT=10"));
        if (!fremd.open()) {
            fehler = QStringLiteral("Die Datenverbindung \"%1\" ist nicht erreichbar: %2").arg(v->name, fremd.lastError().text().trimmed());
        } else {
            fremd.transaction();
            QSqlQuery(fremd).exec(QStringLiteral("SET TRANSACTION READ ONLY"));
            QSqlQuery q(fremd);
            // Must be set before exec. The rows are read once from first to last, so Qt need not
            // cache them for going back.
            q.setForwardOnly(true);
            if (!q.exec(a->sql)) {
                fehler = QStringLiteral("Die Ansicht \"%1\" konnte nicht gelesen werden: %2").arg(a->name, q.lastError().text().trimmed());
            } else {
                Fremdtabelle t;
                // The columns come from the query and not from a row, so a result without rows
                // still carries names and types. Callers can tell it from a failure, which is
                // nullopt.
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i) {
                    t.spalten << r.fieldName(i);
                    t.typen.push_back(r.field(i).metaType());
                }
                while (q.next()) {
                    std::vector<QVariant> zeile;
                    zeile.reserve(std::size_t(r.count()));
                    for (int i = 0; i < r.count(); ++i)
                        zeile.push_back(q.value(i));
                    t.zeilen.push_back(std::move(zeile));
                }
                out = std::move(t);
            }
            // Releases the result set before the rollback, which a still active query could
            // hinder.
            q.finish();
            fremd.rollback();
        }
        fremd.close();
    }
    // Qt demands that no database or query object of the connection exists any more at this point;
    // `fremd` and `q` ended with the block above.
    QSqlDatabase::removeDatabase(verbindungsname);
    return out;
}

}  // namespace mivo::office::documents
