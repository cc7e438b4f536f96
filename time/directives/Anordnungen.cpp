/*
 * Holds the rules for company instructions that need no window: the signed target number, the
 * CR-separated attachment list, the way from a stored path to a file, confirmations and the
 * month's rows. The list functions work on plain text and leave storing the result to the caller.
 * The database functions keep no state between calls, and their queries skip rows marked as
 * deleted.
 */
#include "time/directives/Anordnungen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::time::directives {

namespace AN = mivo::fields::anordnungen;
namespace DF = mivo::fields::anorddf;
namespace P = mivo::fields::person;
namespace KA = mivo::fields::kategorien;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }
// The condition begins with AND, so the statement it is appended to must already have a WHERE.
// That is why monatsbericht writes WHERE 1 = 1 for its unfiltered query.
QString lebt(db::Database& db, const char* alias = nullptr) {
    return (alias ? QStringLiteral(" AND %1.\"row_deleted\" = ").arg(QString::fromUtf8(alias)) : QStringLiteral(" AND \"row_deleted\" = ")) +
           db.falseLiteral();
}
QDateTime zeitpunkt(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDateTime();
    // Nineteen characters hold date and time to the second; milliseconds or a zone behind them are
    // cut off. A bare date of ten characters gets midnight, so both forms parse the same way.
    QString t = v.toString().left(19);
    if (t.size() == 10)
        t += QStringLiteral("T00:00:00");
    const QDateTime d = QDateTime::fromString(t.replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    return d.isValid() && d.date().year() > 1 ? d : QDateTime();
}
QString zeitText(const QDateTime& t) { return stempel(t); }
const QString kOrdner = QStringLiteral("Anhänge/anordnungen");

}  // namespace

const QStringList& intervalle() {
    // Index 0 is stored as 1, so kIntervallNeu = 2 means index 1, "wöchentlich". Reordering the
    // texts would give saved records another interval.
    static const QStringList texte = {QStringLiteral("täglich"),        QStringLiteral("wöchentlich"), QStringLiteral("monatlich"),
                                      QStringLiteral("vierteljährlich"), QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};
    return texte;
}

// The sign picks the table: 12 is looked up as person 12, while -7 is turned back into 7 and
// looked up among the folders.
QString zielText(db::Database& db, qint64 ziel) {
    if (ziel > 0)
        return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid) + lebt(db), {ziel})
            .toString()
            .trimmed();
    if (ziel < 0)
        return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", KA::kat_ctext, KA::kTable, KA::kat_nid) + lebt(db), {-ziel})
            .toString()
            .trimmed();
    return QStringLiteral("Jeder");
}

qint64 zielAusAuswahl(bool abgebrochen, qint64 nuser, qint64 nuserg) {
    if (abgebrochen)
        return 0;
    if (nuser > 0)
        return nuser;
    if (nuserg > 0)
        return -nuserg;
    return 0;
}

QStringList anhangZeilen(const QString& liste) {
    QStringList out;
    // The CR that ends the last path leaves an empty piece after the split, which is dropped here.
    // Kept lines are not trimmed, so they still equal the stored text when compared.
    for (const QString& z : liste.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!z.trimmed().isEmpty())
            out << z;
    return out;
}

// Expects a list that is empty or ends with a line break; otherwise the new path would run into
// the last one.
QString anhangAnfuegen(const QString& liste, const QString& pfad) { return liste + pfad + QLatin1Char('\r'); }

QString anhangEntfernen(const QString& liste, const QString& datei) {
    QString rest = liste;
    rest.remove(datei);
    // Taking b out of a, b, c leaves two CRs between a and c. One pass only shortens a longer run,
    // three CRs to two, so it repeats until single ones remain.
    while (rest.contains(QStringLiteral("\r\r")))
        rest.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
    // The list holds non-empty lines only: no line break before the first.
    while (rest.startsWith(QLatin1Char('\r')))
        rest.remove(0, 1);
    return rest;
}

QString anhangOrdner(const QString& programmordner) { return QDir(programmordner).filePath(kOrdner); }

QString gespeicherterPfad(const QString& dateiname) { return QStringLiteral(".\\Anhänge\\anordnungen\\") + dateiname; }

QString vollerPfad(const QString& programmordner, const QString& gespeichert) {
    QString p = gespeichert.trimmed();
    // Has to come before the test for "./" below, and outside Windows Qt would take a backslash as
    // part of the file name. With the program folder /p, ".\Anhänge\anordnungen\x.pdf" ends as
    // /p/Anhänge/anordnungen/x.pdf.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QStringLiteral("./")))
        p = p.mid(2);
    return QDir::isAbsolutePath(p) ? QDir::cleanPath(p) : QDir::cleanPath(QDir(programmordner).filePath(p));
}

bool anhangKopieren(const QString& programmordner, const QString& quelle, QString* gespeichert) {
    if (gespeichert)
        gespeichert->clear();
    const QFileInfo info(quelle);
    const QString name = info.fileName();
    if (name.isEmpty() || !QDir().mkpath(anhangOrdner(programmordner)))
        return false;
    const QString ziel = QDir(anhangOrdner(programmordner)).filePath(name);
    // A file picked from the attachment folder itself is not copied, since QFile::copy never
    // overwrites and would fail on its own target. For the same reason a different file whose name
    // is already taken is refused instead of replacing the stored one.
    if (QFileInfo(ziel).absoluteFilePath() != info.absoluteFilePath() && !QFile::copy(quelle, ziel))
        return false;
    if (gespeichert)
        *gespeichert = gespeicherterPfad(name);
    return true;
}

bool anhangGeteilt(db::Database& db, const QString& gespeichert, qint64 ausser) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} <> ?", AN::ano_manhang, AN::kTable, AN::ano_nid) + lebt(db), {ausser});
    while (q.next())
        if (anhangZeilen(q.value(0).toString()).contains(gespeichert, Qt::CaseInsensitive))
            return true;
    return false;
}

qint64 bestaetigen(db::DataSession& session, qint64 anordnung, qint64 benutzer, const QDateTime& zeitpunkt) {
    return session.insertRow(n(DF::kTable), {{n(DF::adf_nanoid), anordnung}, {n(DF::adf_nuser), benutzer},
                                              {n(DF::adf_ddatum), zeitText(zeitpunkt)}});
}

// Reads the month's confirmations first, grouped by instruction, then walks the instructions and
// attaches them. That way an instruction nobody confirmed still gets its row, and the second query
// alone sets the order of instructions.
std::vector<Berichtszeile> monatsbericht(db::Database& db, const QDate& monat) {
    const QDate erster(monat.year(), monat.month(), 1);
    // The range is half-open: for March it runs from 1 March 00:00 up to but not including 1 April
    // 00:00, so the last second of the 31st still counts.
    const QDateTime von(erster, QTime(0, 0)), bis(erster.addMonths(1), QTime(0, 0));
    QHash<qint64, std::vector<std::pair<QDateTime, QString>>> bestaetigungen;
    QSqlQuery b = db.exec(db::sqlText(u"SELECT d.{}, d.{}, p.{}, p.{} FROM {} d JOIN {} p ON p.{} = d.{} "
                                      u"WHERE d.{} >= ? AND d.{} < ?",
                                      DF::adf_nanoid, DF::adf_ddatum, P::per_cnachname, P::per_cvorname, DF::kTable, P::kTable,
                                      P::per_nid, DF::adf_nuser, DF::adf_ddatum, DF::adf_ddatum) +
                              lebt(db, "d") + lebt(db, "p") + db::sqlText(u" ORDER BY d.{}, d.{}", DF::adf_ddatum, DF::adf_nid),
                          {zeitText(von), zeitText(bis)});
    while (b.next()) {
        // Trailing blanks of the surname would stand before the comma, so they go first. Those of
        // the first name do no harm, as the whole is cut and padded to 50 anyway.
        QString name = b.value(2).toString();
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        name = (name + QLatin1Char(',') + b.value(3).toString()).left(50).leftJustified(50);
        bestaetigungen[b.value(0).toLongLong()].push_back({zeitpunkt(b.value(1)), name});
    }
    std::vector<Berichtszeile> out;
    QSqlQuery a = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE 1 = 1", AN::ano_nid, AN::ano_ddatum, AN::ano_cbez, AN::kTable) +
                          lebt(db) + db::sqlText(u" ORDER BY {}", AN::ano_nid));
    while (a.next()) {
        Berichtszeile z;
        z.nid = a.value(0).toLongLong();
        z.gueltigAb = zeitpunkt(a.value(1)).date();
        z.bez = a.value(2).toString().trimmed();
        const auto it = bestaetigungen.constFind(z.nid);
        if (it == bestaetigungen.constEnd() || it->empty()) {
            out.push_back(z);
            continue;
        }
        for (const auto& [wann, wer] : *it) {
            Berichtszeile r = z;
            r.bestaetigt = wann;
            r.person = wer;
            out.push_back(r);
        }
    }
    return out;
}

}  // namespace mivo::time::directives
