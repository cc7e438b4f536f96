/*
 * Edits the material lines of one project, one position or one incoming invoice. oeffnen fixes the
 * mode and setNeuLaden loads the matching lines into a buffered cursor, while liste_ is a separate
 * display list that gridrefresh rebuilds from the database. Setters write to the cursor row named
 * by aktuell_, kalkulieren derives weight and price from it, and listenzeileAuffrischen carries
 * the result into liste_ without saving. Adding, copying, deleting and moving lines save first,
 * because they rebuild the list afterwards. For an invoice, ok writes lines and order quantities
 * in one transaction.
 */
#include "purchase/materials/Materialerfassung.h"

#include "articles/ArtikelKopie.h"
#include "articles/MengeBerechnen.h"
#include "articles/Rechnen.h"
#include "purchase/materials/Materfzeilen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/SaveRoutine.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Positionspreis.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace mivo::purchase::materials {

namespace M = mivo::fields::materf;
namespace A = mivo::fields::artikel;
namespace L = mivo::fields::artlief;
namespace AD = mivo::fields::adresse;
namespace AU = mivo::fields::auftrag;
namespace P = mivo::fields::auftragdetail;
namespace R = mivo::fields::eingangsrg;
namespace K = mivo::fields::konten;
namespace U = mivo::fields::umsatzsteuer;
namespace E = mivo::fields::mengeneinheit;
namespace B = mivo::fields::bestelldetails;
using db::Decimal;
using db::Value;
using namespace articles::rechnen;

namespace {

// Id 0 stands for no reference and is answered without a query; a row marked deleted counts as
// missing, so callers handle both cases alike.
std::optional<QSqlRecord> zeileVon(db::Database& db, const char* tabelle, const char* schluessel, qint64 id) {
    if (id == 0)
        return std::nullopt;
    return db.firstRow(db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1", tabelle, schluessel)
                           .arg(db.falseLiteral()),
                       {id});
}

// One field of the row with the key `id`; invalid when there is none. Where a single field is
// wanted, the whole row of a wide table is not read for it.
QVariant feldVon(db::Database& db, const char* tabelle, const char* schluessel, qint64 id, const char* spalte) {
    if (id == 0)
        return {};
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", spalte, tabelle, schluessel)
                         .arg(db.falseLiteral()),
                     {id});
}

// Asks for the key column itself: a row that is found has a value there, so a valid answer means
// it exists and is not deleted.
bool vorhanden(db::Database& db, const char* tabelle, const char* schluessel, qint64 id) {
    return feldVon(db, tabelle, schluessel, id, schluessel).isValid();
}

// Empty for address 0 or a missing address, so clearing a supplier through it also clears the
// name.
QString kurzname(db::Database& db, qint64 adresse) {
    return feldVon(db, AD::kTable, AD::adr_nid, adresse, AD::adr_cmatch).toString().trimmed();
}

// The account of the number, compared trimmed and without regard to case.
std::optional<QSqlRecord> kontoZuNummer(db::Database& db, const QString& nummer) {
    if (nummer.trimmed().isEmpty())
        return std::nullopt;
    // Both sides are trimmed and lowered, so " 44a0 " finds "44A0"; with several hits the lowest
    // key wins.
    return db.firstRow(db::sqlText(u"SELECT * FROM {} WHERE LOWER(TRIM({})) = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                   K::kTable, K::kon_ckonto, K::kon_nid)
                           .arg(db.falseLiteral()),
                       {nummer.trimmed().toLower()});
}

}  // namespace

// The hooks are attached before any table is opened in session_.
Materialerfassung::Materialerfassung(db::Database& db) : db_(db), session_(db) {
    frame::attachStandardHooks(session_, frame::appContext().user.nuserlogin);
}

// Defined here, where articles::Kalkulation is a complete type; the pointer kalk_ needs that to
// delete it.
Materialerfassung::~Materialerfassung() = default;

// An invoice key takes precedence: with nergid set, naufid and nadtid are ignored. Without one the
// project must exist, even when only the lines of a position are wanted. On false the reason is in
// fehler_, modus_ is back to its defaults and no table has been opened.
bool Materialerfassung::oeffnen(qint64 naufid, qint64 nergid, qint64 nadtid) {
    modus_ = {};
    ckonto_.clear();
    nkonto_ = 0;
    fehler_.clear();
    if (nergid == 0) {
        if (!vorhanden(db_, AU::kTable, AU::auf_nid, naufid)) {
            fehler_ = QStringLiteral("Projekt nicht vorhanden");
            return false;
        }
        modus_.naufid = naufid;
        modus_.nadtid = nadtid;
        // The invoice branch opens no kBeleg, which is why kopf, matauf and setMatauf check for a
        // null cursor.
        session_.openTable(feld(AU::kTable), kBeleg, db::OpenSpec::byKey(feld(AU::auf_nid), naufid));
    } else {
        const auto rg = zeileVon(db_, R::kTable, R::erg_nid, nergid);
        if (!rg) {
            fehler_ = QStringLiteral("Eingangsrechnung nicht vorhanden");
            return false;
        }
        modus_.nergid = nergid;
        // A missing account is no error: ckonto_ stays empty and nkonto_ 0. hinzufuegen puts
        // ckonto_ on each new line.
        if (const auto konto = zeileVon(db_, K::kTable, K::kon_nid, rg->value(feld(R::erg_nkonid)).toLongLong())) {
            ckonto_ = konto->value(feld(K::kon_ckonto)).toString().trimmed();
            nkonto_ = konto->value(feld(K::kon_nid)).toLongLong();
        }
    }
    setNeuLaden();
    kalk_ = std::make_unique<articles::Kalkulation>(session_);
    aktuell_ = 0;
    // With aktuell_ at 0 gridrefresh selects the last line, so the first one is chosen explicitly
    // afterwards.
    gridrefresh();
    if (!liste_.empty())
        zeileWaehlen(liste_.front().maf_nid);
    return true;
}

// Reloads the line cursor for the mode, tested in the order invoice, position, project. Returns
// false and keeps the old cursor while it holds unsaved changes, since closing it would drop them.
// After a successful call a reference taken from zeile() earlier must be fetched again.
bool Materialerfassung::setNeuLaden() {
    const char* schluessel = modus_.rechnung() ? M::maf_nergid : modus_.position() ? M::maf_nadtid : M::maf_naufid;
    const qint64 wert = modus_.rechnung() ? modus_.nergid : modus_.position() ? modus_.nadtid : modus_.naufid;
    db::OpenSpec spec;
    // Lines with a negative maf_nbdtid stay out of the cursor in every mode.
    spec.where = db::sqlText(u"{} = ? AND {} >= 0", schluessel, M::maf_nbdtid);
    spec.params = {wert};
    if (db::Cursor* alt = session_.cursor(kZeilen)) {
        if (alt->hasPendingChanges())
            return false;
        session_.close(kZeilen);
    }
    session_.openTable(feld(M::kTable), kZeilen, spec);
    // The cursor is new, so the former line has to be located again; if it is gone, for example
    // moved to another project, nothing is selected.
    if (aktuell_ != 0 && !zeile().locateById(aktuell_))
        aktuell_ = 0;
    return true;
}

// Saves first and then checks the new project, so a failure at either point leaves the old project
// open. Refused for an invoice, whose lines are found by maf_nergid and not by project.
bool Materialerfassung::projektWechseln(qint64 projekt) {
    if (modus_.rechnung() || !allesSpeichern())
        return false;
    if (!vorhanden(db_, AU::kTable, AU::auf_nid, projekt)) {
        fehler_ = QStringLiteral("Projekt nicht vorhanden");
        return false;
    }
    modus_.naufid = projekt;
    // Closing kBeleg loses no changed percentage, because allesSpeichern has just written it.
    session_.close(kBeleg);
    session_.openTable(feld(AU::kTable), kBeleg, db::OpenSpec::byKey(feld(AU::auf_nid), projekt));
    aktuell_ = 0;
    setNeuLaden();
    gridrefresh();
    if (!liste_.empty())
        zeileWaehlen(liste_.front().maf_nid);
    return true;
}

// Without a header row, as in invoice mode, the login name stays as bearbeiter. With one, the
// clerk's short name replaces it, reached through auf_nbearb, the person row and its address; an
// unknown person gives an empty name, not the login.
Belegkopf Materialerfassung::kopf() const {
    Belegkopf k;
    k.bearbeiter = frame::appContext().user.cuserlogin;
    const db::Cursor* beleg = session_.cursor(kBeleg);
    if (!beleg || beleg->rowCount() == 0)
        return k;
    k.status = int(beleg->value(feld(AU::auf_nstatus)).toInt());
    k.projektNr = beleg->value(feld(AU::auf_cfaufnr)).toString().trimmed();
    k.beschreibung = beleg->value(feld(AU::auf_cbetreff)).toString().trimmed();
    k.kunde = kurzname(db_, beleg->value(feld(AU::auf_nadrid)).toInt());
    namespace PE = mivo::fields::person;
    if (const QVariant adresse = feldVon(db_, PE::kTable, PE::per_nid, beleg->value(feld(AU::auf_nbearb)).toInt(), PE::per_nadrid);
        adresse.isValid())
        k.bearbeiter = kurzname(db_, adresse.toLongLong());
    else
        k.bearbeiter.clear();
    return k;
}

// Read from the database on each call; 0 when no invoice is open, since key 0 finds no row.
Decimal Materialerfassung::rechnungsbetrag() const {
    const auto rg = zeileVon(db_, R::kTable, R::erg_nid, modus_.nergid);
    return rg ? dezimal(rg->value(feld(R::erg_nrgnetto))) : Decimal();
}

// Keeps the selection if that line is still listed; otherwise the last entry is selected, or none
// when the list is empty. erfassungsliste is given the database and not the session, so changes
// should be saved before this call if the list is to show them.
void Materialerfassung::gridrefresh() {
    liste_ = erfassungsliste(db_, modus_, filter);
    bool gelistet = false;
    for (const ListenZeile& z : liste_)
        gelistet = gelistet || z.maf_nid == aktuell_;
    if (!gelistet)
        zeileWaehlen(liste_.empty() ? 0 : liste_.back().maf_nid);
}

// Adds up liste_ as it stands, including lines refreshed but not yet saved. The percentage counts
// only with a project; for an invoice it is 0.
Kostensummen Materialerfassung::summen() const {
    return kostensummen(kostenzeilen(liste_), modus_.naufid != 0 ? matauf() : Decimal());
}

// Comes from the header's buffer, so a percentage just set counts in the next summen before it is
// saved.
Decimal Materialerfassung::matauf() const {
    const db::Cursor* beleg = session_.cursor(kBeleg);
    return beleg && beleg->rowCount() > 0 ? beleg->value(feld(AU::auf_nmatauf)).toDecimal() : Decimal();
}

// Keeps two decimals and only buffers; allesSpeichern writes it. Without a header row the call
// does nothing.
void Materialerfassung::setMatauf(const Decimal& prozent) {
    if (db::Cursor* beleg = session_.cursor(kBeleg); beleg && beleg->rowCount() > 0)
        beleg->setValue(feld(AU::auf_nmatauf), Value::numeric(prozent, 2));
}

// Moves the cursor and aktuell_ together. The setters rely on this, as they write to whichever row
// the cursor stands on. An id the cursor lacks clears the selection.
bool Materialerfassung::zeileWaehlen(qint64 maf_nid) {
    if (maf_nid == 0 || !zeile().locateById(maf_nid)) {
        aktuell_ = 0;
        return false;
    }
    aktuell_ = maf_nid;
    return true;
}

qint64 Materialerfassung::aktuelleZeile() const { return aktuell_; }

// May be called only once kZeilen is open, that is after oeffnen has succeeded.
db::Cursor& Materialerfassung::zeile() { return *session_.cursor(kZeilen); }

// The line's own project counts first; a line without one gets it through its position. 0 means
// that neither leads to a project.
qint64 Materialerfassung::belegDerZeile() const {
    db::Cursor* c = session_.cursor(kZeilen);
    if (aktuell_ == 0 || !c)
        return 0;
    const qint64 beleg = c->value(feld(M::maf_naufid)).toInt();
    if (beleg != 0)
        return beleg;
    const auto pos = zeileVon(db_, P::kTable, P::adt_nid, c->value(feld(M::maf_nadtid)).toInt());
    return pos ? pos->value(feld(P::adt_naufid)).toLongLong() : 0;
}

// The entry with key 0 is there even without a project, so the result is never empty. Product
// names are cut to 40 characters.
std::vector<Positionswahl> Materialerfassung::positionen() const {
    std::vector<Positionswahl> wahl{{QStringLiteral("ohne"), QStringLiteral("keine Positionsangabe"), 0}};
    const qint64 beleg = belegDerZeile();
    if (beleg == 0)
        return wahl;
    db_.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", P::adt_npos,
                         P::adt_cprodukt, P::adt_nid, P::kTable, P::adt_naufid, P::adt_npos)
                 .arg(db_.falseLiteral()),
             {beleg}, [&](QSqlQuery& q) {
                 while (q.next())
                     wahl.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed().left(40),
                                     q.value(2).toLongLong()});
                 return 0;
             });
    return wahl;
}

// Does nothing without a selected line, so a caller can set several fields in a row without
// testing. The value is only buffered.
void Materialerfassung::zeileSetzen(const char* f, const Value& wert) {
    if (aktuell_ != 0)
        zeile().setValue(feld(f), wert);
}

// Copies the cursor's values, unsaved ones included, into the matching entry of liste_, so that
// the list and summen follow an edit at once. Fields not set here, such as notiz and kategorie,
// keep what gridrefresh read.
void Materialerfassung::listenzeileAuffrischen() {
    if (aktuell_ == 0)
        return;
    db::Cursor& c = zeile();
    for (ListenZeile& z : liste_) {
        if (z.maf_nid != aktuell_)
            continue;
        z.artikel = c.value(feld(M::maf_cbez)).toString().trimmed();
        z.maf_nartid = c.value(feld(M::maf_nartid)).toInt();
        z.lieferant = c.value(feld(M::maf_clief)).toString().trimmed();
        z.laenge = c.value(feld(M::maf_h)).toDecimal();
        z.breite = c.value(feld(M::maf_b)).toDecimal();
        z.gewicht = c.value(feld(M::maf_ngew)).toDecimal();
        z.menge = c.value(feld(M::maf_nmenge)).toDecimal();
        z.ek = c.value(feld(M::maf_nek)).toDecimal();
        z.preis = c.value(feld(M::maf_npreisf)).toDecimal();
        z.gesamt = zeilenkosten(z.menge, z.preis);
        // Rounded only after multiplying: 3 pieces of 1.234 give 3.702 and are listed as 3.70.
        z.gesamtgewicht = articles::rechnen::runden(articles::rechnen::mul(z.menge, z.gewicht), 2);
        const auto einheit = zeileVon(db_, E::kTable, E::ein_nid, c.value(feld(M::maf_neinid)).toInt());
        z.einTyp = einheit ? einheit->value(feld(E::ein_ntyp)).toInt() : 0;
    }
}

// Fills the line from the article, or makes it a free text line when the key finds none. In the
// free case supplier, account and maf_nkalk3 keep their values, while article, price, weight and
// group are reset.
void Materialerfassung::artikelGewaehlt(qint64 artikel, const QString& text) {
    if (aktuell_ == 0)
        return;
    db::Cursor& c = zeile();
    const auto art = zeileVon(db_, A::kTable, A::art_nid, artikel);
    if (art) {
        // The markers are filled by number and not by place: %1 takes the false literal and %2 the
        // true one, although %2 comes first in the text. Of several preferred supplier rows the
        // one with the lowest key is taken.
        const auto bevorzugt = db_.firstRow(
            db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = %2 AND \"row_deleted\" = %1 ORDER BY {}", L::arl_nadrid,
                        L::arl_dpreis, L::kTable, L::arl_nartid, L::arl_lkz, L::arl_nid)
                .arg(db_.falseLiteral(), db_.trueLiteral()),
            {artikel});
        // A supplier already on the line is kept; the preferred one only fills an empty field, and
        // only if its address exists.
        if (bevorzugt && c.value(feld(M::maf_nadrid)).toInt() == 0) {
            const qint64 lieferant = bevorzugt->value(0).toLongLong();
            if (vorhanden(db_, AD::kTable, AD::adr_nid, lieferant)) {
                zeileSetzen(M::maf_nadrid, Value(lieferant));
                zeileSetzen(M::maf_clief, Value(kurzname(db_, lieferant)));
            }
        }
        const qint64 einheit = art->value(feld(A::art_neinid)).toLongLong();
        const auto e = zeileVon(db_, E::kTable, E::ein_nid, einheit);
        // A missing unit or a packing size of 0 counts as 1; a size of 100 stays 100.
        const int vpe = e ? std::max(1, e->value(feld(E::ein_nvpe)).toInt()) : 1;
        zeileSetzen(M::maf_nartid, Value(artikel));
        zeileSetzen(M::maf_nek, Value::numeric(dezimal(art->value(feld(A::art_nek))), 3));
        zeileSetzen(M::maf_neinid, Value(einheit));
        zeileSetzen(M::maf_neinid2, Value(art->value(feld(A::art_neinid2)).toLongLong()));
        zeileSetzen(M::maf_cbez, Value(art->value(feld(A::art_ckbez)).toString().trimmed()));
        zeileSetzen(M::maf_ngew, Value::numeric(dezimal(art->value(feld(A::art_ngew))), 3));
        zeileSetzen(M::maf_ngrpid, Value(art->value(feld(A::art_ngrpid)).toLongLong()));
        zeileSetzen(M::maf_dpreis, Value(bevorzugt ? bevorzugt->value(1).toDate() : QDate()));
        // The weight now comes from the article, so the manual mark goes; left set, it would make
        // abmessungGeaendert keep this weight when the size changes.
        zeileSetzen(M::maf_lman, Value(false));
        zeileSetzen(M::maf_nvpe, Value(vpe));
        zeileSetzen(M::maf_ckto, Value(art->value(feld(A::art_aufkto)).toString().trimmed()));
        zeileSetzen(M::maf_nkalk3, Value::numeric(dezimal(art->value(feld(A::art_nkalk))), 2));
    } else {
        // If the catalogue has no piece unit, 0 is written to both unit fields, so the unit of a
        // former article does not linger.
        const Stueckeinheit stueck = stueckeinheit(db_);
        zeileSetzen(M::maf_nek, Value::numeric(Decimal(), 3));
        zeileSetzen(M::maf_cbez, Value(text.trimmed()));
        zeileSetzen(M::maf_ngew, Value::numeric(Decimal(), 3));
        zeileSetzen(M::maf_ngrpid, Value(qint64(0)));
        zeileSetzen(M::maf_neinid, Value(stueck.id));
        zeileSetzen(M::maf_neinid2, Value(stueck.id));
        zeileSetzen(M::maf_nartid, Value(qint64(0)));
        zeileSetzen(M::maf_dpreis, Value(QDate()));
        zeileSetzen(M::maf_lman, Value(false));
        zeileSetzen(M::maf_nvpe, Value(stueck.vpe));
    }
    // The line is saved before it is calculated, so the weight that kalkulieren sets stays
    // buffered until the next save.
    zeileSpeichern();
    kalkulieren();
    listenzeileAuffrischen();
}

// For a line with an article the supplier's own price is taken over if one is stored; otherwise
// the former price stays. Address 0 clears supplier and name.
void Materialerfassung::lieferantGewaehlt(qint64 adresse) {
    if (aktuell_ == 0)
        return;
    db::Cursor& c = zeile();
    zeileSetzen(M::maf_nadrid, Value(adresse));
    zeileSetzen(M::maf_clief, Value(kurzname(db_, adresse)));
    const qint64 artikel = c.value(feld(M::maf_nartid)).toInt();
    if (artikel != 0 && adresse != 0) {
        const auto preis = db_.firstRow(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                                    L::arl_npreis, L::kTable, L::arl_nartid, L::arl_nadrid, L::arl_nid)
                                            .arg(db_.falseLiteral()),
                                        {artikel, adresse});
        // Only the price per unit changes; the price per piece follows at the next recalculation.
        if (preis)
            zeileSetzen(M::maf_nek, Value::numeric(dezimal(preis->value(0)), 3));
    }
    listenzeileAuffrischen();
}

// A weight not marked manual is set to 0, so the calculation does not receive the weight of the
// old size; a manual one is passed on unchanged.
void Materialerfassung::abmessungGeaendert() {
    if (aktuell_ == 0)
        return;
    if (!zeile().value(feld(M::maf_lman)).toBool())
        zeileSetzen(M::maf_ngew, Value::numeric(Decimal(), 3));
    kalkulieren();
    listenzeileAuffrischen();
}

// Changes only the unit and its packing size; maf_npreisf, and with it the listed total, stays
// until kalkulieren runs.
void Materialerfassung::preiseinheitGewaehlt(qint64 einheit) {
    const auto e = zeileVon(db_, E::kTable, E::ein_nid, einheit);
    zeileSetzen(M::maf_neinid, Value(einheit));
    zeileSetzen(M::maf_nvpe, Value(e ? std::max(1, e->value(feld(E::ein_nvpe)).toInt()) : 1));
    listenzeileAuffrischen();
}

// The article's own size flags decide before its unit does. With only art_ltief set both boxes are
// off, because the unit is then not asked. Without a line or an article the defaults of
// Abmessungsboxen apply.
Materialerfassung::Abmessungsboxen Materialerfassung::abmessungsboxen() const {
    Abmessungsboxen b;
    db::Cursor* c = session_.cursor(kZeilen);
    if (aktuell_ == 0 || !c)
        return b;
    const auto art = zeileVon(db_, A::kTable, A::art_nid, c->value(feld(M::maf_nartid)).toInt());
    if (!art)
        return b;
    if (art->value(feld(A::art_lbreit)).toBool() || art->value(feld(A::art_lhoch)).toBool() ||
        art->value(feld(A::art_ltief)).toBool())
        return {art->value(feld(A::art_lhoch)).toBool(), art->value(feld(A::art_lbreit)).toBool()};
    const auto e = zeileVon(db_, E::kTable, E::ein_nid, art->value(feld(A::art_neinid)).toLongLong());
    // A missing unit gives kind 0 and so the defaults. Kind 1 turns on just the first box, the one
    // art_lhoch governs; pieces (4) have neither, and kind 5 is treated the same.
    switch (e ? e->value(feld(E::ein_ntyp)).toInt() : 0) {
    case 1: return {true, false};
    case 4:
    case 5: return {false, false};
    default: return b;
    }
}

// True also when there is nothing to compare: no line, account or tax, or a row that is not found.
// On a conflict the field just entered is emptied, the tax with vonUst and otherwise the account,
// so the other entry survives.
bool Materialerfassung::kontopruefen(bool vonUst) {
    if (aktuell_ == 0)
        return true;
    db::Cursor& c = zeile();
    qint64 ust = c.value(feld(M::maf_nust)).toInt();
    // A line without a tax key is checked against the invoice's; the line itself is not changed by
    // this.
    if (ust == 0 && modus_.rechnung())
        if (const auto rg = zeileVon(db_, R::kTable, R::erg_nid, modus_.nergid))
            ust = rg->value(feld(R::erg_nust)).toLongLong();
    const QString konto = c.value(feld(M::maf_ckto)).toString();
    if (konto.trimmed().isEmpty() || ust == 0)
        return true;
    const auto k = kontoZuNummer(db_, konto);
    const auto satz = zeileVon(db_, U::kTable, U::ums_nid, ust);
    if (!k || !satz)
        return true;
    const int erlaubt = k->value(feld(K::kon_nust)).toInt();
    // kon_nust 0 admits each kind of tax. Otherwise it must equal ums_nart, so an account with 2
    // refuses a rate of kind 1.
    if (erlaubt == 0 || erlaubt == satz->value(feld(U::ums_nart)).toInt())
        return true;
    frame::basemsgbox(QStringLiteral("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer"), frame::IconStop);
    if (vonUst)
        zeileSetzen(M::maf_nust, Value(qint64(0)));
    else
        zeileSetzen(M::maf_ckto, Value(QString()));
    return false;
}

// The group follows the account only if the account passes the check and the line has no group
// yet, so one taken from the article is kept.
bool Materialerfassung::kontoGesetzt(const QString& konto) {
    zeileSetzen(M::maf_ckto, Value(konto.trimmed()));
    const bool passt = kontopruefen(false);
    if (passt && zeile().value(feld(M::maf_ngrpid)).toInt() == 0)
        if (const auto k = kontoZuNummer(db_, konto))
            zeileSetzen(M::maf_ngrpid, Value(k->value(feld(K::kon_ngrpid)).toLongLong()));
    return passt;
}

// The check runs last, so that it sees the account the line ends up with, a freight account
// included. A refusal sets maf_nust back to 0.
bool Materialerfassung::ustGesetzt(qint64 ust) {
    if (aktuell_ == 0)
        return true;
    db::Cursor& c = zeile();
    zeileSetzen(M::maf_nust, Value(ust));
    const auto satz = zeileVon(db_, U::kTable, U::ums_nid, ust);
    const auto konto = kontoZuNummer(db_, c.value(feld(M::maf_ckto)).toString());
    // An account with kon_lauto set leaves maf_ccode untouched. This looks at the account before a
    // freight account may replace it.
    if (satz && !(konto && konto->value(feld(K::kon_lauto)).toBool()))
        zeileSetzen(M::maf_ccode, Value(satz->value(feld(U::ums_ccode)).toString().trimmed()));
    // Only a line that is exactly freight takes the freight account; "Frachtkosten" does not.
    if (satz && c.value(feld(M::maf_cbez)).toString().trimmed().compare(QStringLiteral("fracht"), Qt::CaseInsensitive) == 0) {
        const QString frachtkonto = satz->value(feld(U::ums_cfkonto)).toString().trimmed();
        if (!frachtkonto.isEmpty())
            zeileSetzen(M::maf_ckto, Value(frachtkonto));
    }
    return kontopruefen(true);
}

// Project 0 clears the project and returns false without a message, so false alone does not mean
// an error was told. Position 0 leaves maf_nadtid as it is.
bool Materialerfassung::projektGesetzt(qint64 auftrag, qint64 position) {
    if (aktuell_ == 0)
        return false;
    const bool vorhanden = zeileVon(db_, AU::kTable, AU::auf_nid, auftrag).has_value();
    zeileSetzen(M::maf_naufid, Value(auftrag));
    if (position != 0)
        zeileSetzen(M::maf_nadtid, Value(position));
    zeileSpeichern();
    if (auftrag != 0 && !vorhanden)
        frame::basemsgbox(QStringLiteral("Projekt nicht vorhanden"));
    return vorhanden;
}

// Works from the buffered line, so an edit counts without a save, and the new weight is only
// buffered too. menge_berechnen supplies weight and quantity, then materfPreisBerechnen prices the
// line and supplies the return value.
Decimal Materialerfassung::kalkulieren() {
    if (aktuell_ == 0)
        return {};
    db::Cursor& c = zeile();
    articles::MengeEingabe e;
    e.nartid = c.value(feld(M::maf_nartid)).toInt();
    e.nbreit = c.value(feld(M::maf_b)).toDecimal();
    e.nhoch = c.value(feld(M::maf_h)).toDecimal();
    e.ngew = c.value(feld(M::maf_ngew)).toDecimal();
    e.neinid = c.value(feld(M::maf_neinid)).toInt();
    e.neinid2 = c.value(feld(M::maf_neinid2)).toInt();
    e.larteinheit = true;
    e.lman = c.value(feld(M::maf_lman)).toBool();
    const articles::MengeErgebnis r = kalk_->menge_berechnen(e);
    // The weight of one piece first: the alloy and scrap surcharges are priced per kg of it.
    c.setValue(feld(M::maf_ngew), Value::numeric(r.ngew, 3));
    // While the feature switch "Mengeneinheit in Materf" is "0" (read at login), a line whose
    // quantity unit is its price unit is priced as pieces.
    const bool gleicheEinheit = e.neinid != 0 && e.neinid == e.neinid2 && frame::appContext().options.glmengeneinheitinmaterf;
    const Decimal gesamt = purchase::materfPreisBerechnen(c, gleicheEinheit ? Decimal(1) : r.nmenge);
    listenzeileAuffrischen();
    return gesamt;
}

// No selected line counts as saved, so callers need not test for one.
bool Materialerfassung::zeileSpeichern() {
    if (aktuell_ == 0)
        return true;
    return frame::mivo_tblupdate(session_, kZeilen);
}

// Saves first, so that an older change that cannot be saved stops the call before a new row
// exists. The starting values come from the mode, the setting defkalk3, the piece unit and, for an
// invoice, its row.
bool Materialerfassung::hinzufuegen() {
    if (!allesSpeichern())
        return false;
    qint64 beleg = modus_.naufid;
    std::optional<QSqlRecord> rg;
    if (modus_.rechnung()) {
        // modus_.naufid is not set in invoice mode, so the project comes from the invoice. If that
        // has none the line gets 0, and ok refuses it until a project is entered.
        rg = zeileVon(db_, R::kTable, R::erg_nid, modus_.nergid);
        beleg = rg ? rg->value(feld(R::erg_naufid)).toLongLong() : 0;
    }
    const qint64 id = frame::neuer_datensatz(session_, kZeilen, feld(M::maf_nid), false, feld(M::kTable));
    db::Cursor& c = zeile();
    c.setValue(feld(M::maf_ckto), Value(ckonto_));
    c.setValue(feld(M::maf_naufid), Value(beleg));
    c.setValue(feld(M::maf_nadtid), Value(modus_.nadtid));
    c.setValue(feld(M::maf_nergid), Value(modus_.nergid));
    c.setValue(feld(M::maf_nmenge), Value::numeric(Decimal(1), 3));
    c.setValue(feld(M::maf_nvpe), Value(1));
    // A setting that is no number counts as 0, like an empty one.
    const Decimal kalk3 = zahlAusText(frame::getglobsetting(QStringLiteral("defkalk3"), QStringLiteral("0"))).value_or(Decimal());
    c.setValue(feld(M::maf_nkalk3), Value::numeric(kalk3, 2));
    const Stueckeinheit stueck = stueckeinheit(db_);
    if (stueck.id != 0) {
        c.setValue(feld(M::maf_neinid), Value(stueck.id));
        c.setValue(feld(M::maf_neinid2), Value(stueck.id));
    }
    if (rg) {
        const qint64 lieferant = rg->value(feld(R::erg_nadrid)).toLongLong();
        c.setValue(feld(M::maf_nust), Value(rg->value(feld(R::erg_nust)).toLongLong()));
        c.setValue(feld(M::maf_nadrid), Value(lieferant));
        c.setValue(feld(M::maf_clief), Value(kurzname(db_, lieferant)));
        c.setValue(feld(M::maf_cregnr), Value(rg->value(feld(R::erg_crgnr)).toString().trimmed()));
    }
    // Set before the save, so the new line is the selected one even when saving fails. If the list
    // does not contain it afterwards, gridrefresh selects the last listed line instead.
    aktuell_ = id;
    if (!frame::mivo_tblupdate(session_, kZeilen))
        return false;
    gridrefresh();
    return true;
}

// Duplicates the selected line after saving it and ends with the source selected, not the copy.
bool Materialerfassung::kopieren() {
    if (aktuell_ == 0)
        return false;
    const qint64 quelle = aktuell_;
    if (!zeileSpeichern())
        return false;
    db::Cursor& c = zeile();
    // All values are collected before the new row is made, because the cursor then stands on that
    // row and the source can no longer be read from it.
    std::vector<Value> werte;
    for (int i = 0; i < c.fieldCount(); ++i)
        werte.push_back(c.value(c.fields()[std::size_t(i)].name));
    frame::neuer_datensatz(session_, kZeilen, feld(M::maf_nid), false, feld(M::kTable));
    // The key and the row_ columns belong to the new row itself; copying them would give it the
    // identity and state of the source.
    for (int i = 0; i < c.fieldCount(); ++i)
        if (const QString& name = c.fields()[std::size_t(i)].name;
            name.compare(feld(M::maf_nid), Qt::CaseInsensitive) != 0 && !name.startsWith(QStringLiteral("row_")))
            c.setValue(name, werte[std::size_t(i)]);
    if (!frame::mivo_tblupdate(session_, kZeilen, true))
        return false;
    // A laser calculation or laser part is the line's own: the copied line gets a copy of it.
    c.locateById(quelle);
    const qint64 artikel = c.value(feld(M::maf_nartid)).toInt();
    const auto art = zeileVon(db_, A::kTable, A::art_nid, artikel);
    const int art_nfert = art ? art->value(feld(A::art_nfert)).toInt() : 0;
    if (art_nfert == 3 || art_nfert == 5) {
        articles::KopieAufruf aufruf;
        aufruf.ncopy = artikel;
        const qint64 kopie = articles::copy_artikel(session_, aufruf);
        if (kopie != 0) {
            c.setValue(feld(M::maf_nartid), Value(kopie));
            if (!frame::mivo_tblupdate(session_, kZeilen))
                return false;
        }
    }
    aktuell_ = quelle;
    gridrefresh();
    // gridrefresh moves the cursor only when the line is not listed, so the source is located
    // explicitly here.
    zeileWaehlen(quelle);
    return true;
}

// Each line has its own save, so a failure affects that line alone: of 5, 6 and 7 with 6 already
// gone, 6 is reported and 2 is returned. If pending changes cannot be saved first, nothing is
// deleted.
int Materialerfassung::loeschen(const std::vector<qint64>& ids) {
    if (!allesSpeichern())
        return 0;
    int geloescht = 0;
    db::Cursor& c = zeile();
    for (qint64 id : ids) {
        // Looked up in the cursor and in the database, because a loaded row may have been deleted
        // elsewhere since.
        const bool da = c.locateById(id) && zeileVon(db_, M::kTable, M::maf_nid, id);
        if (!da) {
            frame::basemsgbox(QStringLiteral("Löschen fehlgeschlagen ") + QString::number(id), frame::IconStop,
                              QStringLiteral("Löschen"));
            continue;
        }
        c.markDeleted();
        // A line that fails is reverted; its mark would otherwise stay pending and make
        // setNeuLaden refuse to reload.
        if (frame::mivo_tblupdate(session_, kZeilen))
            ++geloescht;
        else
            c.revert(db::CommitScope::CurrentRow);
    }
    setNeuLaden();
    // The selection is dropped even if that line survived, and the first remaining line is chosen
    // below.
    aktuell_ = 0;
    gridrefresh();
    if (!liste_.empty())
        zeileWaehlen(liste_.front().maf_nid);
    return geloescht;
}

// The result can be smaller than the number of ids: lines are saved one by one, and one that is
// not found is skipped with a message.
int Materialerfassung::verschieben(const std::vector<qint64>& ids, qint64 projekt) {
    if (ids.empty() || projekt == 0 || !allesSpeichern())
        return 0;
    int verschoben = 0;
    db::Cursor& c = zeile();
    for (qint64 id : ids) {
        if (!c.locateById(id) || !zeileVon(db_, M::kTable, M::maf_nid, id)) {
            frame::basemsgbox(QStringLiteral("Datensatz konnte nicht gefunden werden!"), frame::IconExclamation,
                              QStringLiteral("Fehler"));
            continue;
        }
        // Only the document changes; position, invoice and all else stay.
        c.setValue(feld(M::maf_naufid), Value(projekt));
        if (frame::mivo_tblupdate(session_, kZeilen))
            ++verschoben;
        else
            c.revert(db::CommitScope::CurrentRow);
    }
    // In project mode lines moved to another project no longer match the cursor's condition; if
    // the selected one was among them, gridrefresh selects the last listed line. In the other
    // modes they stay loaded, since invoice and position are unchanged.
    setNeuLaden();
    gridrefresh();
    return verschoben;
}

// With unsaved changes in the line cursor nothing is reloaded, and cursor and list stay as they
// were.
bool Materialerfassung::neuLaden() {
    if (!setNeuLaden())
        return false;
    gridrefresh();
    return true;
}

// Covers header and lines alike, since both are tables of session_. A conflict is told with its
// own text, another failure with the error text.
bool Materialerfassung::allesSpeichern() {
    if (!session_.hasPendingChanges())
        return true;
    const db::CommitResult r = session_.commitAll();
    if (!r.ok) {
        frame::basemsgbox(r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop,
                          QStringLiteral("Datensatz wurde nicht gespeichert"));
        return false;
    }
    return true;
}

// Outside an invoice this is a plain save. For an invoice the lines and the summed quantities of
// their order positions are written together or not at all, and a missing project stops it with
// everything still buffered.
bool Materialerfassung::ok() {
    if (!modus_.rechnung())
        return allesSpeichern();
    // Every check before anything is written.
    db::Cursor& c = zeile();
    // Each order position is collected once, so three lines of position 12 lead to one sum and one
    // update.
    std::vector<qint64> positionen;
    for (int i = 0; i < c.rowCount(); ++i) {
        if (!c.isVisible(i))
            continue;
        // go moves the cursor that the setters share, so both ways out of the check return to
        // aktuell_; otherwise the next edit would hit the last row checked.
        c.go(i);
        if (c.value(feld(M::maf_naufid)).toInt() == 0) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie ein Projekt ein"));
            if (aktuell_ != 0)
                c.locateById(aktuell_);
            return false;
        }
        const qint64 bdt = c.value(feld(M::maf_nbdtid)).toInt();
        if (bdt > 0 && std::find(positionen.begin(), positionen.end(), bdt) == positionen.end())
            positionen.push_back(bdt);
    }
    if (aktuell_ != 0)
        c.locateById(aktuell_);
    try {
        // Transaction and hold come before the save, so that saving, summing and updating run
        // under them as one unit.
        db_.begin(db::Database::TxMode::Immediate);
        db_.holdRows(feld(B::kTable), feld(B::bdt_nid), positionen);
        const db::CommitResult r = session_.commitAll();
        if (!r.ok) {
            // Rolled back before the message, so that the transaction does not stay open while the
            // user reads it.
            db_.rollback();
            frame::basemsgbox(r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop,
                              QStringLiteral("Datensatz wurde nicht gespeichert"));
            return false;
        }
        for (qint64 bdt : positionen) {
            // Sums the undeleted lines of the position across invoices, and after commitAll, so
            // that the lines just saved count: 5 on another invoice and 3 here give 8. The sum
            // replaces the old bdt_nueber, so a repeated ok does not add twice.
            const Decimal summe = dezimal(db_.scalar(
                db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", M::maf_nmenge,
                            M::kTable, M::maf_nbdtid)
                    .arg(db_.falseLiteral()),
                {bdt}));
            session_.updateWhere(feld(B::kTable), {{feld(B::bdt_nueber), summe.toString()}},
                                 db::sqlText(u"{} = ?", B::bdt_nid), {bdt});
        }
        db_.commit();
        return true;
    } catch (const std::exception& e) {
        // An exception from the save, a sum, an update or the commit ends here, and lines and
        // totals are undone together.
        db_.rollback();
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Datensatz wurde nicht gespeichert"));
        return false;
    }
}

}  // namespace mivo::purchase::materials
