/*
 * Turns the result of a list query into typed rows, narrows them to the ones to hand over, and
 * proposes a period. datevListe looks up the column positions once by name and copies the visible
 * rows; datevAuswahl then works on those copies without touching the cursor. Both keep the list
 * order. The functions share no state.
 */
#include "exchange/accounting/DatevListe.h"

#include "platform/db/Cursor.h"
#include "schema/Fields.h"

#include <set>

namespace mivo::exchange::accounting {

std::vector<DatevListenzeile> datevListe(const db::Cursor& erg, bool zahlungen) {
    namespace A = mivo::fields::auftrag;
    namespace Z = mivo::fields::zahlungen;
    const auto spalte = [&](const QString& name) { return erg.fieldIndex(name); };
    // Yields the position of the first name the cursor has, or -1 if it has none, so the order of
    // the names is their priority.
    const auto erste = [&](std::initializer_list<const char*> namen) {
        for (const char* n : namen)
            if (const int i = spalte(QString::fromUtf8(n)); i >= 0)
                return i;
        return -1;
    };
    namespace E = mivo::fields::eingangsrg;
    namespace B = mivo::fields::buchungen;
    // The supplier-side lists name their columns after the incoming invoice and the booking row.
    const int auswahl = erste({"auswahl"}), id = erste({"interne_id"}), adr = erste({"interne_adrid"}), kunde = erste({"Kunde", "Lieferant"});
    const int nr = erste({"Nr", E::erg_crgnr}), debitor = erste({"DebitorNr", "Kreditor"}), art = erste({"intern_buchart"});
    const int summe = zahlungen ? erste({Z::zah_nbetrag, B::buc_nbetragbrutto}) : erste({"Rechnungssumme", "Bruttowert", E::erg_nrgbrutto});
    const int datum = zahlungen ? erste({Z::zah_ddatum, B::buc_ddatum}) : erste({"Datum", E::erg_ddatum});
    const int budat = zahlungen ? -1 : erste({A::auf_dbudat, E::erg_dbdatum});
    std::vector<DatevListenzeile> out;
    // Without an id column no row could be identified later, so the list stays empty.
    if (id < 0)
        return out;
    for (int r = 0; r < erg.rowCount(); ++r) {
        if (!erg.isVisible(r))
            continue;
        DatevListenzeile z;
        // An id that cannot be read as a whole number becomes 0 and the row is dropped.
        z.eintrag.nid = erg.value(r, id).toDecimal().toInt64().value_or(0);
        if (z.eintrag.nid == 0)
            continue;
        z.markiert = auswahl >= 0 && erg.value(r, auswahl).toBool();
        if (adr >= 0)
            z.eintrag.adrid = erg.value(r, adr).toDecimal().toInt64().value_or(0);
        // A missing column or an unreadable value counts as 1, an invoice.
        z.eintrag.buchart = art >= 0 ? int(erg.value(r, art).toDecimal().toInt64().value_or(1)) : 1;
        if (datum >= 0)
            z.eintrag.datum = erg.value(r, datum).toDate();
        if (budat >= 0)
            z.eintrag.budat = erg.value(r, budat).toDate();
        if (nr >= 0)
            z.nr = erg.value(r, nr).toString().trimmed();
        if (kunde >= 0)
            z.kunde = erg.value(r, kunde).toString().trimmed();
        if (debitor >= 0)
            z.debitor = erg.value(r, debitor).toString().trimmed();
        if (summe >= 0)
            z.summe = erg.value(r, summe).toDecimal();
        out.push_back(std::move(z));
    }
    return out;
}

std::vector<DatevListenzeile> datevAuswahl(const std::vector<DatevListenzeile>& liste, bool alle, DatevFilter filter, const QDate& von,
                                           const QDate& bis) {
    std::vector<DatevListenzeile> out;
    std::set<qint64> gesehen;
    for (const DatevListenzeile& z : liste) {
        if (!alle && !z.markiert)
            continue;
        if (filter != DatevFilter::Ohne) {
            const QDate d = filter == DatevFilter::Datum ? z.eintrag.datum : z.eintrag.budat;
            if (!d.isValid() || d < von || d > bis)
                continue;
        }
        // Remembered after the tests above, so a copy that was rejected does not block a later
        // copy that passes.
        if (gesehen.insert(z.eintrag.nid).second)
            out.push_back(z);
    }
    return out;
}

std::pair<QDate, QDate> datevVorschlagsmonat(const QDate& heute) {
    // For 28 March the reference day is 31 March and the proposal is February; for 29 March it is
    // 1 April and the proposal is March.
    const QDate bezug = heute.addDays(3);
    const QDate erster = QDate(bezug.year(), bezug.month(), 1).addMonths(-1);
    return {erster, erster.addMonths(1).addDays(-1)};
}

}  // namespace mivo::exchange::accounting
