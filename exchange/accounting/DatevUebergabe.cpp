/*
 * Supplies what a hand-over needs around the booking lines: the address master data, the period
 * for the control and the stamp on what was handed over. The address query and the period
 * calculation change no data. Both stamp functions end in the same call to stempeln, which does
 * the writing; datevStempeln merely picks the table, key and field for documents or payments.
 */
#include "exchange/accounting/DatevUebergabe.h"

#include "exchange/accounting/Belegstempel.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;

// No list at all means every address that is not deleted, while an empty list means none; the two
// must not be confused by callers.
std::vector<DatevAdresse> datevAdressen(db::Database& db, const std::optional<std::vector<qint64>>& adressen) {
    namespace Ad = F::adresse;
    namespace B = F::bankvbg;
    const QString nein = db.falseLiteral();
    // The first bank connection of kind 1 by its id.
    QString sql = db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, b.{}, b.{}, b.{}, b.{} FROM {} a"
                              u" LEFT JOIN {} b ON b.{} = (SELECT MIN(x.{}) FROM {} x WHERE x.{} = a.{} AND x.{} = 1 AND x.\"row_deleted\" = %1)"
                              u" WHERE a.\"row_deleted\" = %1",
                              Ad::adr_nid, Ad::adr_cdeb, Ad::adr_ckred, Ad::adr_ckdnr, Ad::adr_cvname, Ad::adr_cname, Ad::adr_czus1,
                              Ad::adr_cstrasse, Ad::adr_cplz, Ad::adr_cort, Ad::adr_cust, B::ban_nid, B::ban_nblz, B::ban_ckonto, B::ban_cbank,
                              Ad::kTable, B::kTable, B::ban_nid, B::ban_nid, B::kTable, B::ban_nadrid, Ad::adr_nid, B::ban_ntyp)
                      .arg(nein);
    QVariantList params;
    if (adressen) {
        // Leaves before the IN list is built, since one without values is not valid SQL.
        if (adressen->empty())
            return {};
        sql += db::sqlText(u" AND a.{} IN (", Ad::adr_nid) + db::placeholders(qsizetype(adressen->size())) + QLatin1Char(')');
        for (qint64 id : *adressen)
            params << id;
    }
    std::vector<DatevAdresse> out;
    db.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            DatevAdresse a;
            a.nid = row.id(Ad::adr_nid);
            a.debitor = row.text(Ad::adr_cdeb);
            a.kreditor = row.text(Ad::adr_ckred);
            a.kdnr = row.text(Ad::adr_ckdnr);
            a.vorname = row.text(Ad::adr_cvname);
            a.name = row.text(Ad::adr_cname);
            a.zusatz = row.text(Ad::adr_czus1);
            a.strasse = row.text(Ad::adr_cstrasse);
            a.plz = row.text(Ad::adr_cplz);
            a.ort = row.text(Ad::adr_cort);
            a.ustid = row.text(Ad::adr_cust);
            // The bank is joined by an outer join, so a null id is the sign that the address has
            // no matching connection; the bank fields below have no stored value then.
            a.hatBank = !row.value(B::ban_nid).isNull();
            a.blz = row.id(B::ban_nblz);
            a.bankkonto = row.text(B::ban_ckonto);
            a.bank = row.text(B::ban_cbank);
            out.push_back(std::move(a));
        }
    });
    // The query sets no order, so sorting by id gives the same sequence on each run.
    std::sort(out.begin(), out.end(), [](const DatevAdresse& a, const DatevAdresse& b) { return a.nid < b.nid; });
    return out;
}

// Example: invoices of 28 December 2023 and 5 January 2024 give the year "2024", the start
// "281223" and the end "050124". The year is taken from the end of the period.
DatevZeitraum datevZeitraum(const std::vector<DatevEintrag>& eintraege, bool mitBuchungsdatum, const QDate& heute) {
    QDate von, bis;
    // Invalid dates are ignored, and the first valid one is taken as it is.
    const auto frueher = [](QDate& ziel, const QDate& d) {
        if (d.isValid() && (!ziel.isValid() || d < ziel))
            ziel = d;
    };
    const auto spaeter = [](QDate& ziel, const QDate& d) {
        if (d.isValid() && (!ziel.isValid() || d > ziel))
            ziel = d;
    };
    for (const DatevEintrag& e : eintraege) {
        // The booking date counts toward the start only where the document has an invoice date.
        if (e.datum.isValid()) {
            frueher(von, e.datum);
            if (mitBuchungsdatum)
                frueher(von, e.budat);
        }
        spaeter(bis, e.datum);
        if (mitBuchungsdatum)
            spaeter(bis, e.budat);
    }
    // The start can be missing while the end is known, when the entries carry booking dates alone;
    // the period is then that one day. With no usable date at all, both ends become today.
    if (!von.isValid())
        von = bis.isValid() ? bis : heute;
    if (!bis.isValid())
        bis = heute;
    return {bis.toString(QStringLiteral("yyyy")), von.toString(QStringLiteral("ddMMyy")), bis.toString(QStringLiteral("ddMMyy"))};
}

// Returns the outcome of stempeln, with `fehler` passed through to it. An invalid `zeitpunkt` is
// the way to clear a stamp, not an error.
bool datevStempelnIn(db::DataSession& session, const char* tabelle, const char* schluessel, const char* feld, const std::vector<qint64>& ids,
                     const QDateTime& zeitpunkt, QString* fehler) {
    // The empty stamp is the first moment of year 1, as the lists read it.
    const QVariant wert = zeitpunkt.isValid() ? QVariant(zeitpunkt) : QVariant(QDateTime(QDate(1, 1, 1), QTime(0, 0)));
    return stempeln(session, tabelle, schluessel, ids, {{QString::fromLatin1(feld), wert}}, fehler);
}

// The ids must be of the kind that `zahlungen` names, as the same number may exist as a payment
// and as a document.
bool datevStempeln(db::DataSession& session, bool zahlungen, const std::vector<qint64>& ids, const QDateTime& zeitpunkt, QString* fehler) {
    return zahlungen ? datevStempelnIn(session, F::zahlungen::kTable, F::zahlungen::zah_nid, F::zahlungen::zah_tgebucht, ids, zeitpunkt, fehler)
                     : datevStempelnIn(session, F::auftrag::kTable, F::auftrag::auf_nid, F::auftrag::auf_tgebucht, ids, zeitpunkt, fehler);
}

}  // namespace mivo::exchange::accounting
