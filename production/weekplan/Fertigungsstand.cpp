/*
 * Reports who worked on a position's day plans, in which state the work is and how long it took.
 * The position and its order are checked first, each failure ending with a short notice and no
 * result. One shared FROM and WHERE part then serves two kinds of reads, one row per booking or
 * one per day plan and kind, and a single loop turns either into rows and adds up the time. A
 * position that exists but has no bookings gives an empty status, which is different from no
 * result.
 */
#include "production/weekplan/Fertigungsstand.h"

#include "frame/core/Constants.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::weekplan {

namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace G = mivo::fields::tagplan;
namespace B = mivo::fields::arbeitsschritte;
namespace P = mivo::fields::person;
namespace L = mivo::fields::arbeitsplatz;
namespace I = mivo::fields::istzeit;
namespace I2 = mivo::fields::istzeit2;

namespace {

void hinweis(const QString& text) { frame::basemsgbox(text, frame::IconInformation, {}, 3); }

// Accepts a real date-time or its text form. The first 19 characters are exactly `yyyy-MM-dd
// hh:mm:ss`, so fractions of a second are cut off, and the blank becomes the T of the ISO form.
// Anything unreadable, or a time in year 1 or earlier, comes back as an invalid QDateTime, meaning
// no time.
QDateTime zeitpunkt(const QVariant& v) {
    QDateTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(v.toString().left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    return t.isValid() && t.date().year() > 1 ? t : QDateTime();
}

// Kind 0 gets its own text here; the other kinds take theirs from the frame.
QString statusText(int art) { return art == 0 ? QStringLiteral("Nicht begonnen") : frame::aplantext(art); }

}  // namespace

std::optional<Fertigungsstand> fertigungsstand(db::Database& db, qint64 adtid, qint64 tagid, bool einzeln) {
    if (adtid <= 0) {
        hinweis(QStringLiteral("Ungültige Position "));
        return std::nullopt;
    }
    const QString f = db.falseLiteral();
    QSqlQuery p = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", D::adt_naufid, D::adt_npos, D::kTable,
                                      D::adt_nid)
                              .arg(f),
                          {adtid});
    if (!p.next()) {
        hinweis(QStringLiteral("Position nicht gefunden"));
        return std::nullopt;
    }
    const db::Row position(p);
    const qint64 aufid = position.id(D::adt_naufid);
    const QString pos = position.text(D::adt_npos).trimmed();
    if (!db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::auf_nid, A::kTable, A::auf_nid).arg(f), {aufid})
             .isValid()) {
        hinweis(QStringLiteral("Auftrag nicht gefunden"));
        return std::nullopt;
    }
    // Both booking tables share the field names.
    const char* tabelle = einzeln ? I::kTable : I2::kTable;
    // This condition is appended at the very end of the WHERE part, so its value must also come
    // last in `werte`.
    const QString tagBedingung = tagid > 0 ? db::sqlText(u" AND t.{} = ?", G::tag_nid) : QString();
    QVariantList werte{adtid, adtid};
    if (tagid > 0)
        werte << tagid;
    // Step and booking are joined strictly: a day plan without a matching booking or without a
    // live step gives no row. Worker and workplace are joined loosely and may be blank. The
    // booking must name both the day plan and the same position.
    const QString von = db::sqlText(u" FROM {} t JOIN {} b ON b.{} = t.{} AND b.\"row_deleted\" = %1 "
                                    u"JOIN {} i ON i.{} = t.{} AND i.{} = ? AND i.{} BETWEEN 0 AND 6 AND i.\"row_deleted\" = %1 "
                                    u"LEFT JOIN {} p ON p.{} = i.{} LEFT JOIN {} l ON l.{} = i.{} "
                                    u"WHERE t.{} = ? AND t.\"row_deleted\" = %1",
                                    G::kTable, B::kTable, B::arb_nid, G::tag_narbid, tabelle, I::ist_ntagid, G::tag_nid, I::ist_nadtid,
                                    I::ist_nart, P::kTable, P::per_nid, I::ist_nperid, L::kTable, L::apl_nid, I::ist_naplid, G::tag_nadtid)
                            .arg(f) +
                        tagBedingung;
    // The parameters in the order of their marks: the booking's position, then the day plan's. The
    // grouped read gives each aggregate its field's name, so that both reads are read alike.
    QString sql;
    if (einzeln) {
        sql = db::sqlText(u"SELECT p.{}, b.{}, i.{}, i.{}, i.{}, t.{}, t.{}, l.{}, t.{}, t.{}, i.{}, b.{}, i.{}", P::per_cname, B::arb_cbez,
                          I::ist_nart, I::ist_tbeginn, I::ist_ddatum, G::tag_nist, G::tag_nsoll2, L::apl_cbez, G::tag_mbem, G::tag_nid,
                          I::ist_nperid, B::arb_nkosid, I::ist_nte) +
              von + db::sqlText(u" ORDER BY i.{} DESC, i.{} DESC", I::ist_ddatum, I::ist_nid);
    } else {
        // Within a group the day plan and its step are the same throughout, so MIN merely passes
        // their values on. It makes a real choice among the bookings: the earliest start and the
        // first worker name, while MAX takes the latest date and SUM adds the time. Two bookings
        // of 1.5 and 2 hours of one kind on one day plan become one row with 3.5.
        sql = db::sqlText(u"SELECT MIN(p.{}) AS {}, MIN(b.{}) AS {}, i.{}, MIN(i.{}) AS {}, MAX(i.{}) AS {}, MIN(t.{}) AS {}, "
                          u"MIN(t.{}) AS {}, MIN(l.{}) AS {}, MIN(t.{}) AS {}, t.{}, MIN(i.{}) AS {}, MIN(b.{}) AS {}, SUM(i.{}) AS {}",
                          P::per_cname, P::per_cname, B::arb_cbez, B::arb_cbez, I::ist_nart, I::ist_tbeginn, I::ist_tbeginn, I::ist_ddatum,
                          I::ist_ddatum, G::tag_nist, G::tag_nist, G::tag_nsoll2, G::tag_nsoll2, L::apl_cbez, L::apl_cbez, G::tag_mbem,
                          G::tag_mbem, G::tag_nid, I::ist_nperid, I::ist_nperid, B::arb_nkosid, B::arb_nkosid, I::ist_nte, I::ist_nte) +
              von + db::sqlText(u" GROUP BY t.{}, i.{} ORDER BY 1, 2, t.{}, i.{}", G::tag_nid, I::ist_nart, G::tag_nid, I::ist_nart);
    }
    QSqlQuery q = db.exec(sql, werte);
    const db::Row row(q);
    Fertigungsstand stand;
    double summe = 0;
    while (q.next()) {
        Standzeile z;
        z.pos = pos;
        z.mitarbeiter = row.text(P::per_cname).trimmed();
        z.arbeitsschritt = row.text(B::arb_cbez).trimmed();
        z.art = row.value(I::ist_nart).toInt();
        z.status = statusText(z.art);
        z.beginn = zeitpunkt(row.value(I::ist_tbeginn));
        // Only kind 2 is finished work, so on the other kinds the end stays empty although the
        // booking has a date.
        if (z.art == 2)
            z.ende = zeitpunkt(row.value(I::ist_ddatum));
        z.tagIst = row.value(G::tag_nist).toDouble();
        // The condition reads as (einzeln or kind 2). Grouped, a day plan with quantity 40 and
        // rows of kinds 1 and 2 shows 0 and 40, so adding up the column gives 40 and not 80;
        // tagIst carries the 40 on both.
        z.gefertigt = einzeln || z.art == 2 ? z.tagIst : 0;
        z.sollzeit = row.value(G::tag_nsoll2).toDouble();
        z.arbeitsplatz = row.text(L::apl_cbez).trimmed();
        z.bemerkung = row.text(G::tag_mbem);
        z.tagid = row.id(G::tag_nid);
        z.perid = row.id(I::ist_nperid);
        z.kosid = row.id(B::arb_nkosid);
        z.istzeit = row.value(I::ist_nte).toDouble();
        z.adtid = adtid;
        z.aufid = aufid;
        summe += z.istzeit;
        stand.zeilen.push_back(z);
    }
    // Left unset without rows, so that no bookings can be told from bookings of 0 hours.
    if (!stand.zeilen.empty())
        stand.gesamtzeit = summe;
    return stand;
}

}  // namespace mivo::production::weekplan
