/*
 * Turns tour reports into calendar appointments and files them in a tree of year, week and day
 * folders. tourDaten reads the report cursor and looks up vehicles and driver, the text functions
 * format that struct, and tourKalendereintrag writes the result into a buffered appointment whose
 * id goes back into the report. Folders are linked by key, a child's `kat_cparent` holding the
 * parent's `kat_ckey`, and are found by their text. A day folder is made only below an existing
 * week folder, so the week folders have to be there first.
 */
#include "office/Fahrbericht.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlQuery>

#include <cmath>

namespace mivo::office {

namespace {
namespace FA = mivo::fields::fahrbericht;
namespace FZ = mivo::fields::fahrzeug;
namespace PE = mivo::fields::person;
namespace AF = mivo::fields::aufgaben;
namespace K = mivo::fields::kategorien;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kCr = QStringLiteral("\r");

// Joins the trimmed columns of the first row without a separator. An id of 0 or less, or one
// without a row, gives an empty string, which tourKalendertext then leaves out together with its
// label.
QString eineZeile(db::Database& db, const QString& sql, qint64 id) {
    if (id <= 0)
        return {};
    QSqlQuery q = db.exec(sql, {id});
    if (!q.next())
        return {};
    QString text;
    for (int i = 0; i < q.record().count(); ++i)
        text += q.value(i).toString().trimmed();
    return text;
}

// The tour folders with their texts, in table order.
std::vector<std::pair<qint64, QString>> tourordner(db::Database& db) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND row_deleted = %1 ORDER BY {}", K::kat_nid,
                                      K::kat_ctext, K::kTable, K::kat_ntyp, K::kat_nid)
                              .arg(db.falseLiteral()),
                          {kTypFahrbericht});
    std::vector<std::pair<qint64, QString>> ordner;
    while (q.next())
        ordner.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
    return ordner;
}

// A text with the KW pattern is decided by its week and year alone. Other texts are searched for
// whole digit runs, compared as numbers: week 5 matches "Woche 05" but not "Woche 15".
bool nenntWoche(const QString& text, int woche, int jahr) {
    static const QRegularExpression kw(QStringLiteral("KW\\s*(\\d+)\\s*/\\s*(\\d{4})"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kw.match(text);
    if (m.hasMatch())
        return m.captured(1).toInt() == woche && m.captured(2).toInt() == jahr;
    static const QRegularExpression zahl(QStringLiteral("\\d+"));
    for (auto it = zahl.globalMatch(text); it.hasNext();)
        if (it.next().captured(0).toInt() == woche)
            return true;
    return false;
}
}  // namespace

QString tourUhrzeit(double hhmm) {
    // Rounding first keeps a stored 704.9999 from showing as 07:04; 705 then splits into 7 and 5
    // and is padded to "07:05".
    const int wert = int(std::lround(hhmm));
    return QStringLiteral("%1:%2").arg(wert / 100, 2, 10, QLatin1Char('0')).arg(wert % 100, 2, 10, QLatin1Char('0'));
}

double tourZeitwert(const QString& text) {
    // Without its colon "07:05" reads as 0705, which is 705; text that is no number gives 0.
    const QString ziffern = QString(text).remove(QLatin1Char(':')).trimmed();
    return ziffern.toDouble();
}

QString tourKalendertext(const TourDaten& d) {
    QString text = QStringLiteral("Tour-Daten: ") + kCr;
    // Drops a part that is blank after trimming, which is why a tour number of 0 is passed in as
    // an empty string.
    auto teil = [&](const QString& name, const QString& wert) {
        if (!wert.trimmed().isEmpty())
            text += name + wert.trimmed() + kCr;
    };
    teil(QStringLiteral("Tour-Nr.: "), d.tourNr != 0 ? QString::number(d.tourNr) : QString());
    teil(QStringLiteral("Ort : "), d.ort);
    teil(QStringLiteral("Halle/Tor : "), d.halleTor);
    teil(QStringLiteral("Fahrzeug 1 : "), d.fahrzeug1);
    teil(QStringLiteral("Fahrzeug 2 : "), d.fahrzeug2);
    teil(QStringLiteral("Fahrer : "), d.fahrer);
    if (!d.bemerkung.trimmed().isEmpty())
        text += QStringLiteral("Bemerkung : ") + d.bemerkung.trimmed();
    return text;
}

QString tourKalenderbetreff(const TourDaten& d) {
    if (!d.betreff.trimmed().isEmpty())
        return d.betreff.trimmed();
    // CR and LF both end the first line, so "Abholung\rTor 3" with the place Ulm gives "Abholung,
    // Ulm".
    const QString ersteZeile = d.bemerkung.section(QRegularExpression(QStringLiteral("[\\r\\n]")), 0, 0).trimmed();
    return ersteZeile + QStringLiteral(", ") + d.ort.trimmed();
}

TourDaten tourDaten(db::Database& db, const db::Cursor& b) {
    TourDaten d;
    d.tourNr = int(b.value(n(FA::fah_nsort)).toInt());
    d.ort = b.value(n(FA::fah_cort)).toString();
    d.halleTor = b.value(n(FA::fah_cinfo)).toString();
    d.bemerkung = b.value(n(FA::fah_mbem)).toString();
    d.betreff = b.value(n(FA::fah_cbetreff)).toString();
    const QString fahrzeug = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", FZ::fzg_cbez, FZ::fzg_ckfz, FZ::kTable, FZ::fzg_nid);
    d.fahrzeug1 = eineZeile(db, fahrzeug, b.value(n(FA::fah_nfzgid)).toInt());
    d.fahrzeug2 = eineZeile(db, fahrzeug, b.value(n(FA::fah_nfzgid2)).toInt());
    d.fahrer = eineZeile(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", PE::per_cname, PE::kTable, PE::per_nid),
                         b.value(n(FA::fah_nperid2)).toInt());
    return d;
}

QString kalenderwocheText(const QDate& tag) {
    int jahr = 0;
    // The year of an ISO week can differ from the calendar year: 1 January 2027 lies in KW
    // 53/2026. Taking tag.year() here would name the wrong folder.
    const int woche = tag.weekNumber(&jahr);
    return QStringLiteral("KW %1/%2").arg(woche, 2, 10, QLatin1Char('0')).arg(jahr);
}

qint64 wochenordner(db::Database& db, const QDate& tag) {
    int jahr = 0;
    const int woche = tag.weekNumber(&jahr);
    for (const auto& [id, text] : tourordner(db))
        if (nenntWoche(text, woche, jahr))
            return id;
    return 0;
}

qint64 tagesordner(db::DataSession& session, const QDate& tag, int benutzer) {
    db::Database& db = session.database();
    // The week folder is looked up first, so without one the result is 0 and no folder is made.
    const qint64 woche = wochenordner(db, tag);
    if (woche == 0)
        return 0;
    const QString datum = tag.toString(QStringLiteral("dd.MM.yyyy"));
    for (const auto& [id, text] : tourordner(db))
        if (text.contains(datum))
            return id;
    // The day folder hangs below the week by the week's key, not by its id. Its own key is the new
    // id plus an underscore, so id 812 gets "812_".
    const QString eltern = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_ckey, K::kTable, K::kat_nid), {woche})
                               .toString()
                               .trimmed();
    const qint64 id = db.nextId(n(K::kTable), n(K::kat_nid));
    session.insertRow(n(K::kTable), {{n(K::kat_nid), id},
                                     {n(K::kat_ctext), datum},
                                     {n(K::kat_cparent), eltern},
                                     {n(K::kat_ckey), QStringLiteral("%1_").arg(id)},
                                     {n(K::kat_derst), tag},
                                     {n(K::kat_ntyp), kTypFahrbericht},
                                     {n(K::kat_nuser), benutzer}});
    return id;
}

int wochenordnerAnlegen(db::DataSession& session, int jahr, int benutzer, const QString& wurzel) {
    db::Database& db = session.database();
    // Filled from the table once and extended with each folder made, so a second run for the same
    // year finds them all and returns 0.
    QHash<QString, QString> vorhanden;  // text -> key
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND row_deleted = %1", K::kat_ctext, K::kat_ckey,
                                      K::kTable, K::kat_ntyp)
                              .arg(db.falseLiteral()),
                          {kTypFahrbericht});
    while (q.next())
        vorhanden.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    // Ends the active read before the transaction begins on the same database.
    q.finish();
    int gemacht = 0;
    db::Transaction tx(db);
    auto ordner = [&](const QString& text, const QString& eltern) {
        // A folder already there hands back its stored key, so missing weeks are attached below an
        // existing year folder too.
        if (const auto it = vorhanden.constFind(text); it != vorhanden.cend())
            return it.value();
        const qint64 id = db.nextId(n(K::kTable), n(K::kat_nid));
        const QString key = QStringLiteral("%1_").arg(id);
        session.insertRow(n(K::kTable), {{n(K::kat_nid), id},
                                         {n(K::kat_ctext), text},
                                         {n(K::kat_cparent), eltern},
                                         {n(K::kat_ckey), key},
                                         {n(K::kat_derst), QDate::currentDate()},
                                         {n(K::kat_ntyp), kTypFahrbericht},
                                         {n(K::kat_nuser), benutzer}});
        vorhanden.insert(text, key);
        ++gemacht;
        return key;
    };
    const QString jahresKey = ordner(QString::number(jahr), wurzel);
    // 28 December always lies in the last ISO week of its year, giving 52 or 53; 31 December can
    // already belong to week 1 of the next year.
    const int wochen = QDate(jahr, 12, 28).weekNumber();
    for (int w = 1; w <= wochen; ++w)
        ordner(QStringLiteral("KW %1/%2").arg(w, 2, 10, QLatin1Char('0')).arg(jahr), jahresKey);
    tx.commit();
    return gemacht;
}

// Changes only the buffer and the report's cursor; there is no save call here, so storing both is
// left to the caller.
void tourKalendereintrag(db::DataSession& session, db::Cursor& b, const QDateTime& jetzt) {
    const qint64 termin = b.value(n(FA::fah_ntermin)).toInt();
    // The alias may still be open from an earlier call, with that call's changes in it, so the
    // buffer is closed and read afresh.
    if (session.isOpen(n(kTourTermin)))
        session.close(n(kTourTermin));
    db::Cursor& t = session.openTable(n(AF::kTable), n(kTourTermin), db::OpenSpec::byKey(n(AF::auf_nid), termin));
    // A stored id whose row can no longer be found is treated like no appointment. `auf_derst` and
    // `auf_nuser2` are set only on this branch, so rewriting an appointment keeps their first
    // values.
    if (termin == 0 || !t.first() || t.eof()) {
        t.appendWithDefaults();
        t.setValue(n(AF::auf_derst), db::Value(jetzt));
        t.setValue(n(AF::auf_nuser2), db::Value(qint64(b.value(n(FA::fah_nperid)).toInt())));
    }
    const TourDaten d = tourDaten(session.database(), b);
    const QDate tag = b.value(n(FA::fah_ddate)).toDate();
    const QString zeit = tourUhrzeit(b.value(n(FA::fah_nzeit)).toDouble());
    t.setValue(n(AF::auf_ntyp), db::Value(qint64(1)));
    t.setValue(n(AF::auf_nprio), db::Value(qint64(2)));
    t.setValue(n(AF::auf_ddate), db::Value(tag));
    t.setValue(n(AF::auf_tdateend), db::Value(tag.startOfDay()));
    t.setValue(n(AF::auf_cbetreff), db::Value(tourKalenderbetreff(d)));
    t.setValue(n(AF::auf_nadrid), db::Value(qint64(b.value(n(FA::fah_nadrid)).toInt())));
    t.setValue(n(AF::auf_nuser), db::Value(qint64(b.value(n(FA::fah_nperid)).toInt())));
    t.setValue(n(AF::auf_mmemo), db::Value::memo(tourKalendertext(d)));
    t.setValue(n(AF::auf_lnotify), db::Value(true));
    t.setValue(n(AF::auf_ctime), db::Value(zeit));
    // The padded text of tourUhrzeit fits the HH:mm pattern, so a stored 705 sets the reminder to
    // 07:05 on the day of the tour.
    t.setValue(n(AF::auf_tnotify), db::Value(QDateTime(tag, QTime::fromString(zeit, QStringLiteral("HH:mm")))));
    t.setValue(n(AF::auf_dlaen), db::Value(jetzt));
    // Links the report to an appended row, so the next call rewrites that appointment instead of
    // appending a second one.
    b.setValue(n(FA::fah_ntermin), db::Value(t.id()));
}

}  // namespace mivo::office
