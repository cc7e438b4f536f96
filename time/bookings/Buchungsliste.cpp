/*
 * Reads a person's bookings for display and ties a booking being edited to its working day and day
 * plan. buchungsliste() only queries: it looks up the person, settles a time window and turns one
 * joined result into rows. editorZuordnen() works on buffered cursors of the session: it finds or
 * appends the day row, writes that row's id into the booking, and for kinds 1 and 2 does the same
 * with a plan row. It commits nothing, so the caller has to commit the booking, day and plan
 * cursors afterwards.
 */
#include "time/bookings/Buchungsliste.h"

#include "frame/core/Constants.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Rundung.h"
#include "time/Zeittext.h"
#include "time/bookings/Buchungszugriff.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::time::bookings {

namespace I = mivo::fields::istzeit;
namespace P = mivo::fields::person;
namespace A = mivo::fields::arbeitszeitist;
namespace AU = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace B = mivo::fields::arbeitsschritte;
namespace W = mivo::fields::werk;
namespace G = mivo::fields::tagplan;

namespace {

QDateTime zeitpunkt(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // Text is cut to 19 characters and its blank becomes a T, so "2024-03-05 07:30:00.000" is read
    // as 2024-03-05T07:30:00. Text that does not parse, or lies in year 1, counts as no time.
    const QDateTime t = QDateTime::fromString(v.toString().left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    return t.isValid() && t.date().year() > 1 ? t : QDateTime();
}

// Without a matching booking MIN yields NULL, which comes back as an invalid QDateTime; callers
// test for that.
QDateTime ersteZeit(db::Database& db, qint64 person, int art, const QDate& tag) {
    const QVariant v = db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND {} = ? AND {} >= ? AND {} < ?", I::ist_ddatum,
                                             I::kTable, I::ist_nperid, I::ist_nart, I::ist_ddatum, I::ist_ddatum) +
                                     lebt(db),
                                 {person, art, stempel(tag), stempel(tag.addDays(1))});
    return zeitpunkt(v);
}

}  // namespace

Buchungsliste buchungsliste(db::Database& db, qint64 person, const QDate& tag, bool nurHeute, const QDate& heute) {
    Buchungsliste liste;
    QSqlQuery p = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", P::per_cnummer, P::per_cname, P::kTable, P::per_nid) + lebt(db),
                          {person});
    // personGefunden stays false here, which tells an unknown or deleted person from one who
    // merely has no bookings.
    if (!p.next())
        return liste;
    liste.personGefunden = true;
    liste.nummer = p.value(0).toString().trimmed();
    liste.name = p.value(1).toString().trimmed();

    QString wo = db::sqlText(u"i.{} = ? AND i.{} <> 0 AND i.\"row_deleted\" = ", I::ist_nperid, I::ist_nart) + db.falseLiteral();
    QVariantList werte = {person};
    QDateTime von, bis;
    // A valid date takes precedence over nurHeute. With neither, von stays invalid and the list
    // has no time limit.
    if (tag.isValid()) {
        von = QDateTime(tag, QTime(0, 0));
        bis = von.addDays(1);
        const QDateTime kommen = ersteZeit(db, person, 7, tag);
        if (kommen.isValid()) {
            const QDateTime gehen = ersteZeit(db, person, 8, tag);
            // Example: a go at 06:00 ends the previous night's shift and the next come is at
            // 22:00. The go does not follow the come, so the window runs from 22:00 to 20:00 of
            // the next day.
            if (!gehen.isValid() || gehen <= kommen) {
                von = kommen;
                bis = kommen.addSecs(22 * 3600);
            }
        }
    } else if (nurHeute) {
        von = QDateTime(heute, QTime(0, 0));
        bis = von.addDays(1);
    }
    if (von.isValid()) {
        // A night shift's window includes its end; a calendar day ends before the next 00:00.
        wo += db::sqlText(von.time() == QTime(0, 0) ? u" AND i.{} >= ? AND i.{} < ?" : u" AND i.{} >= ? AND i.{} <= ?", I::ist_ddatum,
                          I::ist_ddatum);
        // Bound in the order of the question marks in wo: person, window start, window end.
        werte << stempel(von) << stempel(bis);
    }
    // The order number comes from the position's order if there is one, else from the order the
    // booking names itself. Outer joins keep bookings that have no order, position, step or area.
    // The field names fill the braces strictly from left to right, so a change to the text needs
    // the same change in the list.
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT i.{}, COALESCE(pa.{}, a.{}), d.{}, b.{}, i.{}, i.{}, i.{}, w.{} FROM {} i "
                    u"LEFT JOIN {} d ON d.{} = i.{} AND i.{} <> 0 "
                    u"LEFT JOIN {} pa ON pa.{} = d.{} "
                    u"LEFT JOIN {} a ON a.{} = i.{} AND i.{} <> 0 "
                    u"LEFT JOIN {} b ON b.{} = i.{} AND i.{} <> 0 "
                    u"LEFT JOIN {} w ON w.{} = i.{} AND i.{} <> 0 WHERE ",
                    I::ist_nid, AU::auf_cfaufnr, AU::auf_cfaufnr, D::adt_npos, B::arb_cbez, I::ist_ddatum, I::ist_tbeginn, I::ist_nart,
                    W::wer_cbez, I::kTable, D::kTable, D::adt_nid, I::ist_nadtid, I::ist_nadtid, AU::kTable, AU::auf_nid, D::adt_naufid,
                    AU::kTable, AU::auf_nid, I::ist_naufid, I::ist_naufid, B::kTable, B::arb_nid, I::ist_narbid, I::ist_narbid,
                    W::kTable, W::wer_nid, I::ist_nwerid, I::ist_nwerid) +
            wo + db::sqlText(u" ORDER BY i.{} DESC, i.{} DESC", I::ist_ddatum, I::ist_nid),
        werte);
    while (q.next()) {
        Listenzeile z;
        z.id = q.value(0).toLongLong();
        z.auftrag = q.value(1).toString().trimmed();
        z.pos = q.value(2).isNull() ? QString() : q.value(2).toString().trimmed();
        z.arbeitsschritt = q.value(3).toString().trimmed();
        z.datum = zeitpunkt(q.value(4));
        z.beginn = zeitpunkt(q.value(5));
        const int art = q.value(6).toInt();
        // Kinds outside 1 to 20, such as the -999 that the repair run sets, get an empty text.
        z.art = art >= 1 && art <= 20 ? frame::aplantext(art) : QString();
        z.bereich = q.value(7).toString().trimmed();
        liste.zeilen.push_back(std::move(z));
    }
    return liste;
}

QString editorZuordnen(db::DataSession& session, const QString& alias) {
    db::Cursor* b = session.cursor(alias);
    if (!b || b->eof())
        return QStringLiteral("Keine Buchung");
    const int art = b->value(n(I::ist_nart)).toInt();
    // Kinds above 8 have no day to link; the empty result counts as success and the booking stays
    // as it is.
    if (art > 8)
        return {};
    const QDateTime zeit = b->value(n(I::ist_ddatum)).toDateTime();
    if (!zeit.isValid())
        return QStringLiteral("ungültiges Datum");
    const QDate tag = zeit.date();
    const qint64 person = b->value(n(I::ist_nperid)).toInt();

    const QString tage = QStringLiteral("istzeit2_arbeitstag");
    // A cursor left from an earlier booking was filtered by that booking's person and date. It is
    // closed when it has no unsaved changes, so that the day is queried afresh.
    if (session.isOpen(tage) && !session.cursor(tage)->hasPendingChanges())
        session.close(tage);
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} = ?", A::azi_nperid, A::azi_ddatum);
    spec.params = {person, tag};
    db::Cursor& t = session.isOpen(tage) ? *session.cursor(tage) : session.openTable(n(A::kTable), tage, spec);
    if (!t.first()) {
        t.appendWithDefaults();
        t.setValue(n(A::azi_nperid), person);
        t.setValue(n(A::azi_ddatum), tag);
        t.setValue(n(A::azi_npause), 0.0);
    }
    // Only come (7) and go (8) touch the day's times; other kinds just need the link.
    if (art == 7)
        t.setValue(n(A::azi_cvon), rundzeit(zeit, false).toString(QStringLiteral("HH:mm")));
    else if (art == 8)
        t.setValue(n(A::azi_cbis), rundzeit(zeit, true).toString(QStringLiteral("HH:mm")));
    // Taken while an appended day is still uncommitted, so the booking can point to it before the
    // common commit.
    b->setValue(n(I::ist_naziid), t.id());

    if (art == 1 || art == 2) {
        const qint64 position = b->value(n(I::ist_nadtid)).toInt();
        const QString plaene = QStringLiteral("istzeit2_tagplan");
        if (session.isOpen(plaene) && !session.cursor(plaene)->hasPendingChanges())
            session.close(plaene);
        db::OpenSpec ps;
        ps.where = db::sqlText(u"{} = ? AND {} = ? AND {} = ?", G::tag_nperid1, G::tag_dfert, G::tag_nadtid);
        ps.params = {person, tag, position};
        // With several matching plan rows, the one with the lowest id is used.
        ps.order = n(G::tag_nid);
        db::Cursor& plan = session.isOpen(plaene) ? *session.cursor(plaene) : session.openTable(n(G::kTable), plaene, ps);
        // A plan row that already exists is linked below but keeps its values; only a new one is
        // filled.
        if (!plan.first()) {
            plan.appendWithDefaults();
            plan.setValue(n(G::tag_dfert), tag);
            plan.setValue(n(G::tag_nadtid), position);
            plan.setValue(n(G::tag_narbid), b->value(n(I::ist_narbid)));
            plan.setValue(n(G::tag_nperid1), person);
            // A started step (1) gives the plan its start time, a finished one (2) its actual time
            // in minutes: 1.25 hours become 75.
            plan.setValue(n(G::tag_lschnell), true);
            if (art == 1)
                plan.setValue(n(G::tag_tstart), zeit.toString(QStringLiteral("HH:mm")));
            else
                plan.setValue(n(G::tag_tist), runden2(b->value(n(I::ist_nte)).toDouble() * 60.0));
        }
        b->setValue(n(I::ist_ntagid), plan.id());
    }
    return {};
}

}  // namespace mivo::time::bookings
