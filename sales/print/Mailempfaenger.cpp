/*
 * Turns the marked rows of the result list into mail recipients. Each visible marked row is first
 * reduced to an address and contact pair, duplicates are dropped, and the mail addresses are then
 * looked up from the specific to the general, with the document kind overriding the result last.
 */
#include "sales/print/Mailempfaenger.h"

#include "sales/print/DrucklaufDaten.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

#include <set>

namespace mivo::sales::print {

namespace {

namespace R = mivo::fields::adresse;
QString t(const char* text) { return QString::fromUtf8(text); }

// Id 0 and a missing record both give an empty text, which lets the callers below fall back
// without testing first.
QString text(db::DataSession& session, qint64 adrid, const char* name) {
    if (adrid == 0)
        return {};
    const auto row = sitzungsZeile(session, t(R::kTable), adrid);
    return row ? feld(*row, 0, t(name)).toDisplay().trimmed() : QString();
}

}  // namespace

std::vector<Mailempfaenger> mailempfaenger(db::DataSession& session, int typ) {
    std::vector<Mailempfaenger> out;
    db::Cursor* erg = session.cursor(t("curerg"));
    if (!erg)
        return out;
    const int fmark = erg->fieldIndex(t("auswahl")), fadr = erg->fieldIndex(t("interne_adrid")),
              fkon = erg->fieldIndex(t("interne_adrid2")), fid = erg->fieldIndex(t("interne_id"));
    std::set<std::pair<qint64, qint64>> gesehen;
    for (int r = 0; r < erg->rowCount(); ++r) {
        if (!erg->isVisible(r) || fmark < 0 || erg->value(r, fmark).toInt() == 0)
            continue;
        Mailempfaenger m;
        if (fadr >= 0) {
            m.adrid = qint64(erg->value(r, fadr).toInt());
            m.kontakt = fkon >= 0 ? qint64(erg->value(r, fkon).toInt()) : 0;
            if (!gesehen.insert({m.adrid, m.kontakt}).second)
                continue;
        } else if (fid >= 0 && !gesehen.insert({-qint64(erg->value(r, fid).toInt()) - 1, 0}).second) {
            continue;
        }
        if (m.kontakt != 0)
            m.cmail = text(session, m.kontakt, R::adr_cmail);
        if (m.cmail.isEmpty())
            m.cmail = text(session, m.adrid, R::adr_cmail);
        if (typ == 13) {
            // Invoices go only to invoice mail addresses.
            m.cmail = text(session, m.kontakt, R::adr_crgmail);
            m.cmail2 = text(session, m.kontakt, R::adr_crgmail2);
            // Both invoice addresses come from the same record, so a contact's second address is
            // never paired with the main address's first. If neither has one, `cmail` stays empty
            // and the recipient is still returned.
            if (m.cmail.isEmpty()) {
                m.cmail = text(session, m.adrid, R::adr_crgmail);
                m.cmail2 = text(session, m.adrid, R::adr_crgmail2);
            }
        }
        if (typ == 11)
            if (const QString ab = text(session, m.adrid, R::adr_cabmail); !ab.isEmpty())
                m.cmail = ab;
        out.push_back(m);
    }
    return out;
}

}  // namespace mivo::sales::print
