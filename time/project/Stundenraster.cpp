/*
 * Loads and saves the hour grid of one order: database rows become day columns of text, and typed
 * text becomes bookings again. rasterauftrag yields the period that rasterLaden walks day by day,
 * and rasterlohnarten the wage types it shows. Typed cells go through uhrzeitEingabe and
 * stundenEingabe before rasterSpeichern, where hours that can't be read count as 0 and 0 removes a
 * booking. Both loading and saving ask abgerechnet for invoiced normal hours, as a day can be
 * invoiced in between. Hours are written and read as text in a locale, so both ends need the same
 * one.
 */
#include "time/project/Stundenraster.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"
#include "time/bookings/Buchungszugriff.h"
#include "time/project/Werte.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::time::project {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace P = mivo::fields::person;
namespace AU = mivo::fields::auftrag;
namespace D2 = mivo::fields::auftragdetail2;
namespace D = mivo::fields::auftragdetail;
namespace Z = mivo::fields::poszuordnung2;
namespace L = mivo::fields::lohnart;
namespace FE = mivo::fields::feiertag;
using bookings::lebt;
using bookings::n;

std::optional<QString> uhrzeitEingabe(const QString& text) {
    QString rest = text.trimmed();
    rest.remove(QLatin1Char(':')).remove(QLatin1Char('.')).remove(QLatin1Char(','));
    // Input made up of separators alone, such as ":", is refused, while blank input is a valid
    // empty time.
    if (rest.isEmpty())
        return text.trimmed().isEmpty() ? std::optional<QString>(QString()) : std::nullopt;
    bool ok = false;
    const int zahl = rest.toInt(&ok);
    if (!ok || zahl < 0)
        return std::nullopt;
    // The last two digits are always the minutes, so "7:5" becomes 75, that is 0 hours and 75
    // minutes, and is refused; "7:05" becomes 705 and gives "07:05".
    const int stunden = zahl / 100, minuten = zahl % 100;
    if (stunden > 23 || minuten > 59)
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(stunden, 2, 10, QLatin1Char('0')).arg(minuten, 2, 10, QLatin1Char('0'));
}

std::optional<QString> stundenEingabe(const QString& text, const QLocale& locale) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    bool ok = false;
    const double wert = locale.toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    // 'g' with 12 significant digits drops trailing zeros: with a decimal comma "7,50" comes back
    // as "7,5". rasterLaden formats its numbers the same way, so typed and loaded cells look
    // alike.
    return locale.toString(wert, 'g', 12);
}

Rasterauftrag rasterauftrag(db::Database& db, qint64 auftrag, const QDate& heute) {
    Rasterauftrag a;
    a.id = auftrag;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", AU::auf_cfaufnr, AU::auf_dadatum, AU::auf_dldate,
                                      AU::kTable, AU::auf_nid) +
                              lebt(db),
                          {auftrag});
    if (!q.next()) {
        a.fehler = QStringLiteral("Auftrag nicht gefunden");
        return a;
    }
    a.nummer = q.value(0).toString().trimmed();
    a.von = datum(q.value(1));
    a.bis = datum(q.value(2));
    // Only a missing end falls back to `heute`. A start after today with no end therefore reaches
    // the order check below and sets `fehler`.
    if (!a.bis.isValid())
        a.bis = heute;
    if (!a.von.isValid())
        a.fehler = QString::fromUtf8(kKeinArbeitsbeginn);
    else if (a.bis < a.von)
        a.fehler = QStringLiteral("Das Ende des Arbeitszeitraums (%1) liegt vor seinem Beginn (%2).")
                       .arg(a.bis.toString(QStringLiteral("dd.MM.yyyy")), a.von.toString(QStringLiteral("dd.MM.yyyy")));
    return a;
}

std::vector<Rasterperson> rasterpersonen(db::Database& db, qint64 auftrag) {
    std::vector<Rasterperson> out;
    // DISTINCT because a person can have several rows on the order; the id in ORDER BY keeps
    // persons of the same name in a fixed order. The join needs the row_deleted condition once per
    // alias, and the single arg() fills both %1.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT p.{}, p.{} FROM {} p JOIN {} d ON d.{} = p.{} WHERE d.{} = ? "
                                      u"AND d.\"row_deleted\" = %1 AND p.\"row_deleted\" = %1 ORDER BY p.{}, p.{}",
                                      P::per_cname, P::per_nid, P::kTable, D2::kTable, D2::adt_nperid, P::per_nid, D2::adt_naufid,
                                      P::per_cname, P::per_nid)
                              .arg(db.falseLiteral()),
                          {auftrag});
    while (q.next())
        out.push_back({q.value(1).toLongLong(), q.value(0).toString().trimmed()});
    return out;
}

std::vector<Rasterlohnart> rasterlohnarten(db::Database& db) {
    std::vector<Rasterlohnart> out;
    // Id 0 is left out because rasterSpeichern books the normal hours under wage type 0; a row
    // with that id would address the same booking.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} <> 0", L::loh_nid, L::loh_cbez, L::kTable, L::loh_nid) + lebt(db) +
                          db::sqlText(u" ORDER BY {}", L::loh_nid));
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    return out;
}

QString tageskopf(const QDate& tag) {
    // The table starts at Monday, matching dayOfWeek() with 1 for Monday, hence the minus 1. `tag`
    // must be valid: an invalid date has day 0 and would index before the table.
    static const char* const kTage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(kTage[tag.dayOfWeek() - 1]), tag.toString(QStringLiteral("dd.MM.yyyy")));
}

namespace {

QString zahlText(double wert, const QLocale& locale) { return locale.toString(wert, 'g', 12); }

// The order's bookings of kind 2 of the person whose begin lies in [von, bis).
QString buchungenSql(db::Database& db) {
    // The values are bound in the order person, order, begin from, begin before. rasterLaden reads
    // the columns by position: id, begin, wage type, hours.
    return db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = 2 AND {} = ? AND {} >= ? AND {} < ?", I::ist_nid,
                       I::ist_tbeginn, I::ist_nlohid, I::ist_nte, I::kTable, I::ist_nperid, I::ist_nart, I::ist_naufid, I::ist_tbeginn,
                       I::ist_tbeginn) +
           lebt(db);
}

// Bookings of the given ids that stand on an existing invoice position.
QSet<qint64> abgerechnet(db::Database& db, const QList<qint64>& buchungen) {
    QSet<qint64> out;
    // Without ids the statement would end in "IN ()", which is not valid SQL in general, so no
    // query is sent.
    if (buchungen.isEmpty())
        return out;
    QStringList marken;
    QVariantList werte;
    for (qint64 id : buchungen) {
        marken << QStringLiteral("?");
        werte << id;
    }
    // The join drops links whose invoice position is deleted: such a booking counts as not
    // invoiced and its day stays open for changes.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT z.{} FROM {} z JOIN {} d ON d.{} = z.{} AND d.\"row_deleted\" = %1 "
                                      u"WHERE z.\"row_deleted\" = %1 AND z.{} IN (",
                                      Z::pos_nistid, Z::kTable, D::kTable, D::adt_nid, Z::pos_nadtid, Z::pos_nistid)
                                  .arg(db.falseLiteral()) +
                              marken.join(QLatin1Char(',')) + QStringLiteral(")"),
                          werte);
    while (q.next())
        out.insert(q.value(0).toLongLong());
    return out;
}

}  // namespace

std::vector<Rastertag> rasterLaden(db::Database& db, const Rasterauftrag& auftrag, qint64 person,
                                   const std::vector<Rasterlohnart>& lohnarten, const QLocale& locale) {
    std::vector<Rastertag> tage;
    // A period that rasterauftrag reported as faulty gives no columns, and the day loop below can
    // rely on a valid start.
    if (!auftrag.von.isValid() || auftrag.bis < auftrag.von)
        return tage;
    QSet<QDate> feiertage;
    QSqlQuery f = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} >= ? AND {} <= ?", FE::fei_ddate, FE::kTable, FE::fei_ddate,
                                      FE::fei_ddate) +
                              lebt(db),
                          {auftrag.von, auftrag.bis});
    while (f.next())
        feiertage.insert(datum(f.value(0)));
    QHash<QDate, std::pair<QString, QString>> zeiten;
    QSqlQuery a = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} >= ? AND {} <= ?", A::azi_ddatum, A::azi_cvon,
                                      A::azi_cbis, A::kTable, A::azi_nperid, A::azi_ddatum, A::azi_ddatum) +
                              lebt(db),
                          {person, auftrag.von, auftrag.bis});
    while (a.next())
        zeiten.insert(datum(a.value(0)), {a.value(1).toString().trimmed(), a.value(2).toString().trimmed()});
    struct Buchung {
        qint64 id, lohnart;
        QDate tag;
        double stunden;
    };
    std::vector<Buchung> buchungen;
    QList<qint64> normale;
    // The upper bound is the midnight after the last day and is itself excluded, so a booking that
    // begins at 22:00 on the last day is still found.
    QSqlQuery b = db.exec(buchungenSql(db), {person, auftrag.id, stempel(auftrag.von), stempel(auftrag.bis.addDays(1))});
    while (b.next()) {
        buchungen.push_back({b.value(0).toLongLong(), b.value(2).toLongLong(), zeitpunkt(b.value(1)).date(), b.value(3).toDouble()});
        // Only normal hours lock a day, so the invoice lookup gets the bookings of wage type 0 and
        // runs once for the whole period instead of once per day.
        if (buchungen.back().lohnart == 0)
            normale << buchungen.back().id;
    }
    const QSet<qint64> rechnung = abgerechnet(db, normale);
    QHash<QDate, int> index;
    // Each day of the period gets a column, booked or not. `index` maps the date to its position:
    // for a period from the 1st to the 3rd, the 2nd is at 1.
    for (QDate d = auftrag.von; d <= auftrag.bis; d = d.addDays(1)) {
        Rastertag t;
        t.tag = d;
        t.rot = d.dayOfWeek() >= 6 || feiertage.contains(d);
        if (zeiten.contains(d)) {
            t.von = zeiten.value(d).first;
            t.bis = zeiten.value(d).second;
        }
        index.insert(d, int(tage.size()));
        tage.push_back(std::move(t));
    }
    for (const Buchung& x : buchungen) {
        if (!index.contains(x.tag))
            continue;
        Rastertag& t = tage[std::size_t(index.value(x.tag))];
        if (x.lohnart == 0) {
            t.normal = zahlText(x.stunden, locale);
            // Or-ed with the earlier value, so one invoiced booking locks the day in whatever
            // order the bookings are read.
            t.abgerechnet = t.abgerechnet || rechnung.contains(x.id);
        } else {
            // A booking whose wage type is not in `lohnarten` has no row in the grid and is not
            // shown.
            for (const Rasterlohnart& l : lohnarten)
                if (l.id == x.lohnart)
                    t.lohnarten[l.id] = zahlText(x.stunden, locale);
        }
    }
    return tage;
}

namespace {

// Blank or unreadable text gives 0, which the save treats as "no hours" and answers by removing an
// existing booking.
double zahl(const QString& text, const QLocale& locale) {
    bool ok = false;
    const double w = locale.toDouble(text.trimmed(), &ok);
    return ok ? w : 0;
}

// An id of 0 means no row was found; schreiben then inserts instead of updating.
qint64 idVon(db::Database& db, const QString& sql, const QVariantList& werte) { return db.scalar(sql, werte).toLongLong(); }

// Updates the row of that id or inserts one; returns its id.
qint64 schreiben(db::DataSession& s, const char* tabelle, const char* schluessel, qint64 id, const QVariantMap& werte) {
    if (id > 0) {
        s.updateWhere(n(tabelle), werte, db::sqlText(u"{} = ?", schluessel), {id});
        return id;
    }
    return s.insertRow(n(tabelle), werte);
}

}  // namespace

Rasterergebnis rasterSpeichern(db::DataSession& session, const Rasterauftrag& auftrag, qint64 person,
                               const std::vector<Rastereingabe>& tage, const QLocale& locale) {
    Rasterergebnis erg;
    db::Database& db = session.database();
    const QString tagSql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", A::azi_nid, A::kTable, A::azi_nperid, A::azi_ddatum) +
                           lebt(db) + db::sqlText(u" ORDER BY {}", A::azi_nid);
    const QString stempelSql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ?", I::ist_nid, I::kTable, I::ist_nperid,
                                           I::ist_nart, I::ist_naziid) +
                               lebt(db) + db::sqlText(u" ORDER BY {}", I::ist_nid);
    const QString buchungSql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 2 AND {} = ? AND {} = ? AND {} >= ? AND {} < ?",
                                           I::ist_nid, I::kTable, I::ist_nperid, I::ist_nart, I::ist_naufid, I::ist_nlohid,
                                           I::ist_tbeginn, I::ist_tbeginn) +
                               lebt(db) + db::sqlText(u" ORDER BY {}", I::ist_nid);
    // A transaction the caller already opened is joined and left open: commit and rollback at the
    // end are then the caller's.
    const bool eigene = !db.inTransaction();
    if (eigene)
        db.begin(db::Database::TxMode::Immediate);
    try {
        // The invoice run of the order holds the same row: a run and a save never interleave,
        // so the check below sees every link the run made.
        db.holdRow(n(AU::kTable), n(AU::auf_nid), auftrag.id);
        for (std::size_t i = 0; i < tage.size(); ++i) {
            const Rastereingabe& e = tage[i];
            // Midnight to the next midnight, the last two values of buchungSql; a booking belongs
            // to the day on which it begins.
            const QVariantList tagesbereich = {stempel(e.tag), stempel(e.tag.addDays(1))};
            const qint64 normalId = idVon(db, buchungSql, QVariantList{person, auftrag.id, 0} + tagesbereich);
            // The invoice run may have taken the day since the grid was filled.
            if (normalId > 0 && abgerechnet(db, {normalId}).contains(normalId)) {
                erg.gesperrt.push_back(e.tag);
                // Skips the whole day, so its times and wage types stay unchanged too, not just
                // the normal hours.
                continue;
            }
            const double normal = zahl(e.normal, locale);
            // The working day and its stamps are written only with both times and normal hours.
            // Otherwise existing ones stay as they are and just the hour bookings below are
            // handled.
            const bool mitZeiten = !e.von.trimmed().isEmpty() && !e.bis.trimmed().isEmpty() && normal != 0;
            QDateTime kommt, geht;
            if (mitZeiten) {
                const auto v = uhrzeit(e.von), b = uhrzeit(e.bis);
                if (!v || !b) {
                    erg.fehler = QStringLiteral("Ungültige Zeitangabe:%1 %2-%3").arg(e.tag.toString(QStringLiteral("dd.MM.yyyy")), e.von, e.bis);
                    // The failing day and all after it are reported as open. The break leaves only
                    // the loop, so earlier days are still committed: if the third of five fails,
                    // the first two are kept and three are open.
                    for (std::size_t j = i; j < tage.size(); ++j)
                        erg.offen.push_back(tage[j].tag);
                    break;
                }
                kommt = QDateTime(e.tag, *v);
                // An end earlier than the begin lies on the next day: 22:00 to 06:00 spans 8
                // hours. Equal times stay on the same day and span none.
                geht = QDateTime(*b < *v ? e.tag.addDays(1) : e.tag, *b);
            }
            qint64 tagId = idVon(db, tagSql, {person, e.tag});
            if (mitZeiten) {
                // The day row comes first because the stamps and hour bookings store its id. The
                // break is what the presence leaves over: 07:00 to 16:00 with 8 normal hours gives
                // 1.
                tagId = schreiben(session, A::kTable, A::azi_nid, tagId,
                                  {{n(A::azi_cvon), kommt.toString(QStringLiteral("HH:mm"))},
                                   {n(A::azi_cbis), geht.toString(QStringLiteral("HH:mm"))},
                                   {n(A::azi_npause), runden2(stundenZwischen(kommt, geht) - normal)},
                                   {n(A::azi_nperid), person},
                                   {n(A::azi_nstd), normal},
                                   {n(A::azi_ddatum), e.tag}});
                // Kind 7 is the come stamp and 8 the go stamp, both with 0 hours. They are looked
                // up by person, kind and day row, so saving again updates them instead of adding a
                // second pair.
                for (const auto& [art, zeit] : {std::pair{7, kommt}, std::pair{8, geht}})
                    schreiben(session, I::kTable, I::ist_nid, idVon(db, stempelSql, {person, art, tagId}),
                              {{n(I::ist_nperid), person},
                               {n(I::ist_nart), art},
                               {n(I::ist_nte), 0.0},
                               {n(I::ist_naziid), tagId},
                               {n(I::ist_ddatum), stempel(zeit)},
                               {n(I::ist_tbeginn), stempel(zeit)}});
            }
            // Brings one booking in line with its cell: 0 hours removes an existing one or does
            // nothing, other values update or insert. `tagId` is captured by reference and is
            // already final here; it stays 0 when the day has no row.
            const auto buchung = [&](qint64 lohnart, qint64 vorhanden, double stunden, const QDateTime& beginn, const QDateTime& ende) {
                if (stunden == 0) {
                    if (vorhanden > 0)
                        session.deleteWhere(n(I::kTable), db::sqlText(u"{} = ?", I::ist_nid), {vorhanden});
                    return;
                }
                schreiben(session, I::kTable, I::ist_nid, vorhanden,
                          {{n(I::ist_nperid), person},
                           {n(I::ist_nte), stunden},
                           {n(I::ist_naziid), tagId},
                           {n(I::ist_naufid), auftrag.id},
                           {n(I::ist_nlohid), lohnart},
                           {n(I::ist_cpos), auftrag.nummer},
                           {n(I::ist_nart), 2},
                           {n(I::ist_tbeginn), stempel(beginn)},
                           {n(I::ist_ddatum), stempel(ende)}});
            };
            const bool zeiten = kommt.isValid() && geht.isValid();
            const QDateTime tagBeginn(e.tag, QTime(0, 0));
            // Normal hours carry the come and go times if there are any, else midnight. Either way
            // the begin lies on `e.tag`, which is how buchungSql finds the booking at the next
            // save.
            buchung(0, normalId, normal, zeiten ? kommt : tagBeginn, zeiten ? geht : tagBeginn);
            // Only wage types contained in the map are touched; bookings of others stay.
            for (const auto& [lohnart, text] : e.lohnarten)
                buchung(lohnart, idVon(db, buchungSql, QVariantList{person, auftrag.id, lohnart} + tagesbereich), zahl(text, locale),
                        tagBeginn, tagBeginn);
            erg.geschrieben.push_back(e.tag);
        }
        if (eigene)
            db.commit();
    } catch (...) {
        // Rolls back only a transaction begun here and still open, then passes the error on, so
        // the caller gets no result for a failed save.
        if (eigene && db.inTransaction())
            db.rollback();
        throw;
    }
    return erg;
}

}  // namespace mivo::time::project
