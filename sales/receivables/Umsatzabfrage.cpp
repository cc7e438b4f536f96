/*
 * Keeps one replaceable function that runs the turnover query, so that callers need no link to its
 * implementation. An implementation is registered first; a call then checks that one is there and
 * passes session and arguments straight through. The implementation is expected to create its
 * result cursor through ergebnisAnlegen, which gives it the shared column layout. The registered
 * function is state of the whole program, not of a session.
 */
#include "sales/receivables/Umsatzabfrage.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

namespace F = mivo::fields;

namespace mivo::sales::umsatz {

namespace {

// The static inside the function is built on first use, so a registration made while other static
// objects are still being set up finds it ready.
Abfrage& registriert() {
    static Abfrage abfrage;
    return abfrage;
}

// Width and decimals stay 0 for types that are given none here, such as dates, memos and integers.
db::FieldMeta feld(const char* name, db::FieldType typ, int breite = 0, int stellen = 0) {
    return {QString::fromLatin1(name), typ, breite, stellen, {}, {}};
}

}  // namespace

const std::vector<db::FieldMeta>& spalten() {
    using T = db::FieldType;
    // Built once and returned by reference, so the list stays valid for the whole run. Names and
    // order are shared between whoever fills the cursor and whoever reads it.
    static const std::vector<db::FieldMeta> alle{
        feld(F::kategorien::kat_ctext, T::Character, 100),  feld("nsort", T::Integer),          feld("nart", T::Integer),
        feld("cart", T::Character, 120),       feld("nr_art", T::Character, 20),   feld(F::auftrag::auf_nid, T::Integer),
        feld(F::auftrag::auf_cfaufnr, T::Character, 20), feld(F::auftrag::auf_creg, T::Character, 20), feld(F::adresse::adr_cdeb, T::Character, 20),
        feld(F::adresse::adr_ckdnr, T::Character, 20),   feld(F::adresse::adr_cmatch, T::Character, 50), feld(F::auftrag::auf_deing, T::Character, 10),
        feld(F::auftrag::auf_cbetreff, T::Character, 100), feld(F::auftrag::auf_nwert, T::Numeric, 14, 2), feld("quotiert", T::Numeric, 14, 2),
        feld(F::umsatzsteuer::ums_nsatz, T::Numeric, 6, 2),   feld(F::auftragquoten::auq_nproz, T::Numeric, 6, 2), feld(F::auftrag::auf_nsko, T::Numeric, 6, 2),
        feld(F::auftrag::auf_mbem, T::Memo),             feld(F::auftrag::auf_nnetto, T::Integer),     feld(F::auftrag::auf_nmahn, T::Integer),
        feld(F::auftrag::auf_nzahid, T::Integer),        feld(F::adresse::adr_lintern, T::Logical),    feld(F::auftrag::auf_nstatus, T::Integer),
        feld("ausgang", T::Date),              feld("faellig", T::Date),           feld(F::auftrag::auf_lber, T::Logical),
        feld(F::auftrag::auf_cprojnr, T::Character, 20), feld("mdetails", T::Memo),          feld("pos", T::Memo),
        feld("menge", T::Memo),                feld("ueberfaellig", T::Integer),   feld("rgbrutto", T::Numeric, 14, 2),
        feld(F::zahlungen::zah_mbem, T::Memo),             feld(F::zahlungen::zah_ddatum, T::Date),        feld(F::zahlungen::zah_nbetrag, T::Numeric, 14, 2),
        feld(F::zahlungen::zah_lberecht, T::Logical)};
    return alle;
}

db::Cursor& ergebnisAnlegen(db::DataSession& session) {
    return session.createCursor(QString::fromLatin1(kErgebnis), spalten());
}

void registrieren(Abfrage abfrage) { registriert() = std::move(abfrage); }

bool verfuegbar() { return bool(registriert()); }

namespace {
// The lambda asks at the moment of the check, so an implementation registered after this object
// was built still counts.
const hooks::Declaration kHooks("sales::umsatz", {{"umsaetze", [] { return verfuegbar(); }}});
}  // namespace

std::optional<QString> umsaetze(db::DataSession& session, const Anfrage& anfrage) {
    // Checked before the call because calling an empty std::function throws
    // std::bad_function_call.
    if (!verfuegbar()) {
        frame::nichtVerfuegbar("umsaetze", QString::fromUtf8(kNichtVerfuegbar), frame::IconExclamation);
        return std::nullopt;
    }
    // An empty area name is still a result; only nullopt means that no query ran, so callers must
    // test the optional and not the text.
    return registriert()(session, anfrage);
}

}  // namespace mivo::sales::umsatz
