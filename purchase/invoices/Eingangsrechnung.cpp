/*
 * Applies edits to the incoming invoice or credit note in the session's current row and carries
 * each edit on to the values that depend on it: amounts, cash discounts, due and transfer dates,
 * payment purpose lines. The row is the main state. The object adds only what the row does not
 * hold, such as the date basis, the net days and the last payment totals. Amount edits are read
 * into a copy, recalculated and written back, while date edits start from the base date and end
 * with the transfer date. gutschriften() has to run before the discount figures count payments,
 * because it loads those totals. speichernPruefen() belongs before a save and can still change the
 * row; nachSpeichern() creates the follow-up tasks.
 */
#include "purchase/invoices/Eingangsrechnung.h"

#include "purchase/materials/Materfzeilen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "purchase/invoices/Rechnungspruefungen.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::invoices {

namespace E = mivo::fields::eingangsrg;
namespace A = mivo::fields::adresse;
namespace U = mivo::fields::umsatzsteuer;
namespace K = mivo::fields::konten;
namespace M = mivo::fields::materf;
namespace KS = mivo::fields::kostst;
using purchase::materials::dezimal;
using db::Decimal;
using db::Value;

namespace {
QString f(const char* name) { return QString::fromUtf8(name); }
// A date in year 1 counts as empty, just like an invalid one, so datum() can hand callers a plain
// QDate() for both.
bool gesetzt(const QDate& d) { return d.isValid() && d.year() > 1; }
// Credit notes live in the same table as the invoice, so the linked one needs its own alias beside
// the cursor returned by rg().
const QString kGutschriftAlias = QStringLiteral("erg_gutschrift");
const QString kKostenzeilenAlias = QStringLiteral("materf");
}  // namespace

// The record is not touched here; the date basis starts from the stored setting that
// basisGeaendert() updates.
Eingangsrechnung::Eingangsrechnung(db::DataSession& session) : session_(session), basis_(basisEinstellung()) {}

QString Eingangsrechnung::alias() { return f(E::kTable); }
// Dereferences without a check: the session must already hold a cursor under alias() before any
// method that reads or writes the record is called.
db::Cursor& Eingangsrechnung::rg() const { return *session_.cursor(alias()); }
qint64 Eingangsrechnung::id() const { return rg().id(); }
bool Eingangsrechnung::gutschrift() const { return rg().value(f(E::erg_nart)).toInt() == 1; }
// Kinds 0 (invoice) and 1 (credit note) are handled here; the duplicate checks count the same two
// kinds.
bool Eingangsrechnung::lesbar() const {
    const int art = rg().value(f(E::erg_nart)).toInt();
    return art == 0 || art == 1;
}

QString Eingangsrechnung::titel() const {
    return gutschrift() ? QStringLiteral("Eingangsgutschrift") : QStringLiteral("Eingangsrechnung");
}

// Credit notes get their own folder type only if the global setting is something other than "0";
// otherwise they are filed with the invoices.
int Eingangsrechnung::ordnerTyp() const {
    return gutschrift() && frame::getglobsetting(QStringLiteral("Eingangsgutschriften"), QStringLiteral("0")).trimmed() != QLatin1String("0")
               ? kTypGutschrift
               : kTypRechnung;
}

QString Eingangsrechnung::text(const char* feld) const { return rg().value(f(feld)).toString().trimmed(); }
Decimal Eingangsrechnung::zahl(const char* feld) const { return rg().value(f(feld)).toDecimal(); }
QDate Eingangsrechnung::datum(const char* feld) const {
    const QDate d = rg().value(f(feld)).toDate();
    return gesetzt(d) ? d : QDate();
}
// Amounts pass through r2 and are stored with two decimals, whatever precision the calculation
// delivered.
void Eingangsrechnung::setze(const char* feld, const Decimal& wert) { rg().setValue(f(feld), Value::numeric(r2(wert), 2)); }
// Cuts the text to the column's width from the table metadata: with a width of 4, "12345" is
// stored as "1234". Without metadata or with width 0 the text goes in uncut.
void Eingangsrechnung::setzeText(const char* feld, const QString& wert) {
    const db::FieldMeta* m = session_.tableMeta(alias()).field(f(feld));
    rg().setValue(f(feld), Value(m && m->width > 0 ? wert.left(m->width) : wert));
}
void Eingangsrechnung::setzeDatum(const char* feld, const QDate& wert) { rg().setValue(f(feld), Value(wert)); }

// Fills a new record. The steps run from general to specific: fixed defaults first, then the cost
// centre of the current navigation node, then the kind, and last a VAT rate if none is set.
void Eingangsrechnung::neu() {
    const frame::AppContext& app = frame::appContext();
    setzeDatum(E::erg_ddatum2, QDate::currentDate());
    setzeText(E::erg_cbukreis, QStringLiteral("01"));
    if (frame::getglobsetting(QStringLiteral("Kostenstelle und Kostenträger"), QStringLiteral("0")).trimmed() == QLatin1String("0")) {
        setzeText(E::erg_ckostst, QStringLiteral("99999"));
        setzeText(E::erg_ckosttr, QStringLiteral("99999"));
    }
    // Runs after the 99999 default so that the node's cost centre replaces it; an empty number
    // leaves the default standing.
    if (app.nav.akt_nkosid != 0) {
        const QString nr = session_.database()
                               .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", KS::kos_nr, KS::kTable, KS::kos_nid), {app.nav.akt_nkosid})
                               .toString()
                               .trimmed();
        if (!nr.isEmpty())
            setzeText(E::erg_ckostst, nr);
    }
    // Opened from the credit notes' node or one of their folders.
    if (app.nav.akt_nkategorie == kTypGutschrift || app.nav.akt_ntyp == kTypGutschrift)
        rg().setValue(f(E::erg_nart), Value(1));
    standardSatz();
}

// A rate already chosen is kept. Otherwise the first entry of gueltigeSaetze() is taken, the one
// that came into force last; with no valid rate the field stays 0.
void Eingangsrechnung::standardSatz() {
    if (rg().value(f(E::erg_nust)).toInt() != 0)
        return;
    const std::vector<Ustsatz> gueltig = gueltigeSaetze();
    if (!gueltig.empty())
        rg().setValue(f(E::erg_nust), Value(gueltig.front().id));
}

// Lists the undeleted rates of every kind, including future ones, grouped by kind with the newest
// first. The %1 is replaced by the database's own spelling of false, which differs between
// database systems.
std::vector<Ustsatz> Eingangsrechnung::saetze() const {
    std::vector<Ustsatz> liste;
    db::Database& db = session_.database();
    db.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}, {} DESC", U::ums_nid, U::ums_cbez, U::ums_nsatz,
                        U::ums_nart, U::kTable, U::ums_nart, U::ums_nguel)
                .arg(db.falseLiteral()),
            {}, [&](QSqlQuery& q) {
                while (q.next())
                    liste.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), dezimal(q.value(2)), q.value(3).toInt()});
                return 0;
            });
    return liste;
}

// Rates of kind 1 that have already started, newest first. Older ones stay in the list: with rates
// starting on 1 January and 1 July, 15 August yields both with July in front, while 1 March yields
// only January's. standardSatz() relies on this order.
std::vector<Ustsatz> Eingangsrechnung::gueltigeSaetze() const {
    std::vector<Ustsatz> liste;
    db::Database& db = session_.database();
    db.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = 1 AND {} <= ? AND \"row_deleted\" = %1 ORDER BY {} DESC, {} DESC", U::ums_nid,
                        U::ums_cbez, U::ums_nsatz, U::ums_nart, U::kTable, U::ums_nart, U::ums_nguel, U::ums_nguel, U::ums_nid)
                .arg(db.falseLiteral()),
            {QDate::currentDate()}, [&](QSqlQuery& q) {
                while (q.next())
                    liste.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), dezimal(q.value(2)), q.value(3).toInt()});
                return 0;
            });
    return liste;
}

// Id 0 means no rate chosen and gives a zero percentage without a query.
Decimal Eingangsrechnung::satz(qint64 umsid) const {
    if (umsid == 0)
        return {};
    return dezimal(session_.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", U::ums_nsatz, U::kTable, U::ums_nid), {umsid}));
}

// Takes a working copy of the amounts for nachEingabe(). Changing the copy has no effect on the
// record until schreiben() is called.
Betraege Eingangsrechnung::betraege() const {
    Betraege b;
    b.p1 = zahl(E::erg_nrgnetto2);
    b.r = zahl(E::erg_nrab);
    b.f1 = zahl(E::erg_nfracht);
    b.d = zahl(E::erg_ndiff);
    b.n1 = zahl(E::erg_nrgnetto);
    b.v1 = zahl(E::erg_nmwst);
    b.p2 = zahl(E::erg_nrgnetto2x);
    b.f2 = zahl(E::erg_nfrachtx);
    b.n2 = zahl(E::erg_nrgnettox);
    b.v2 = zahl(E::erg_nmwstx);
    b.g = zahl(E::erg_nrgbrutto);
    // The record holds rate ids, the calculation needs percentages, so both are looked up here.
    // They are input only: schreiben() does not write them back.
    b.s1 = satz(rg().value(f(E::erg_nust)).toInt());
    b.s2 = satz(rg().value(f(E::erg_nustx)).toInt());
    b.zweiSaetze = rg().value(f(E::erg_lmwst)).toBool();
    return b;
}

// Writes the calculated amounts back but skips those equal to the stored value, so an edit touches
// only the fields it really changed.
void Eingangsrechnung::schreiben(const Betraege& b) {
    const auto aendern = [&](const char* feld, const Decimal& wert) {
        if (zahl(feld) != wert)
            setze(feld, wert);
    };
    aendern(E::erg_nrgnetto2, b.p1);
    aendern(E::erg_nrab, b.r);
    aendern(E::erg_nfracht, b.f1);
    aendern(E::erg_ndiff, b.d);
    aendern(E::erg_nrgnetto, b.n1);
    aendern(E::erg_nmwst, b.v1);
    aendern(E::erg_nrgnetto2x, b.p2);
    aendern(E::erg_nfrachtx, b.f2);
    aendern(E::erg_nrgnettox, b.n2);
    aendern(E::erg_nmwstx, b.v2);
    aendern(E::erg_nrgbrutto, b.g);
}

// Puts the typed amount into the copy, lets nachEingabe() adjust the dependent amounts, and then
// stores the result. The box is passed on because the calculation has to know which figure the
// user fixed.
bool Eingangsrechnung::eingeben(Eingabe box, const Decimal& wert) {
    Betraege b = betraege();
    switch (box) {
    case Eingabe::P1: b.p1 = wert; break;
    case Eingabe::F1: b.f1 = wert; break;
    case Eingabe::D: b.d = wert; break;
    case Eingabe::R:
        // A refused discount returns before schreiben(), so the record keeps its former amounts.
        if (const QString fehler = rabattFehler(wert); !fehler.isEmpty()) {
            frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Eingabefehler"));
            return false;
        }
        b.r = wert;
        break;
    case Eingabe::N1: b.n1 = wert; break;
    case Eingabe::V1: b.v1 = wert; break;
    case Eingabe::V2: b.v2 = wert; break;
    case Eingabe::G: b.g = wert; break;
    case Eingabe::P2: b.p2 = wert; break;
    case Eingabe::F2: b.f2 = wert; break;
    case Eingabe::N2: b.n2 = wert; break;
    // A rate choice carries no amount; satzGewaehlt() stores the id itself, and betraege() picks
    // the percentage up from there.
    case Eingabe::Satz1:
    case Eingabe::Satz2: break;
    }
    nachEingabe(b, box);
    schreiben(b);
    return true;
}

// The id has to be in the record first, because both kontopruefen() and betraege() read the rate
// from there. Only the first rate is checked against the expense account.
void Eingangsrechnung::satzGewaehlt(int nr, qint64 umsid) {
    rg().setValue(f(nr == 1 ? E::erg_nust : E::erg_nustx), Value(umsid));
    if (nr == 1 && kontopruefen(false) != 0) {
        // A rate the account does not take is cleared; VAT and gross stay until the next edit.
        rg().setValue(f(E::erg_nust), Value(0));
        return;
    }
    Betraege b = betraege();
    nachEingabe(b, nr == 1 ? Eingabe::Satz1 : Eingabe::Satz2);
    schreiben(b);
    // The gross may have changed with the rate, and the cash discount amounts are derived from the
    // gross.
    skontoberechnen();
}

Decimal Eingangsrechnung::bruttoOhneAbzuege() const {
    return minus(minus(zahl(E::erg_nrgbrutto), zahl(E::erg_ngutschrift)), zahlungen_.kuerzung);
}

// Stage 0 recalculates both discount amounts, 1 or 2 just that one. The percentages, the gross and
// the credit are read from the record, so they must be stored before the call.
void Eingangsrechnung::skontoberechnen(int stufe) {
    const Decimal g = zahl(E::erg_nrgbrutto), c = zahl(E::erg_ngutschrift);
    if (stufe == 0 || stufe == 1)
        setze(E::erg_nskb1, skontobetrag(g, c, zahlungen_.kuerzung, zahl(E::erg_nskonto1)));
    if (stufe == 0 || stufe == 2)
        setze(E::erg_nskb2, skontobetrag(g, c, zahlungen_.kuerzung, zahl(E::erg_nskonto2)));
}

// Subtracts the stored discount amount, not the percentage, so an amount typed by hand counts.
// With 900.00 left and 18.00 as the first discount, stage 1 gives 882.00; a stage other than 1 or
// 2 gives the full 900.00.
Decimal Eingangsrechnung::zuZahlen(int stufe) const {
    const Decimal netto = bruttoOhneAbzuege();
    if (stufe == 1)
        return minus(netto, zahl(E::erg_nskb1));
    if (stufe == 2)
        return minus(netto, zahl(E::erg_nskb2));
    return netto;
}

// erg_lman marks purpose lines kept by hand; they are not overwritten here.
void Eingangsrechnung::zweck3(const QString& zeile) {
    if (!rg().value(f(E::erg_lman)).toBool())
        setzeText(E::erg_cverwend3, zeile);
}

// The third purpose line describes the first discount stage only, so a change to stage 2 leaves it
// alone.
void Eingangsrechnung::skontoProzentGeaendert(int stufe) {
    skontoberechnen(stufe);
    if (stufe == 1)
        zweck3(zweckSkontoProzent(zahl(E::erg_nskonto1)));
}

// The typed amount replaces the percentage wording in the purpose line; the percentage field
// itself is not adjusted.
void Eingangsrechnung::skontoBetragGeaendert() { zweck3(zweckSkontoBetrag(zahl(E::erg_nskb1))); }

// Due dates are counted from this date; basis_ decides how the receipt date (erg_ddatum2) and the
// invoice date (erg_ddatum) are used for it.
QDate Eingangsrechnung::basisdatum() const {
    return invoices::basisdatum(basis_, datum(E::erg_ddatum2), datum(E::erg_ddatum));
}

QDate Eingangsrechnung::stufendatum(int stufe) const {
    return nachTagen(basisdatum(), rg().value(f(stufe == 1 ? E::erg_nskt1 : E::erg_nskt2)).toInt());
}

// Also stores the choice as the setting the constructor reads. The net due date is moved before
// the transfer date, which is derived from it.
void Eingangsrechnung::basisGeaendert(Basis basis) {
    basis_ = basis;
    basisSpeichern(basis);
    setzeDatum(E::erg_dnetto, nachTagen(basisdatum(), nettotage_));
    settransferdate();
}

// The booking date follows the invoice date and overwrites one entered earlier. An emptied invoice
// date therefore empties the booking date as well, and speichernPruefen() then refuses the save.
void Eingangsrechnung::rechnungsdatumGeaendert() {
    nettotageOffen_ = false;
    setzeDatum(E::erg_dnetto, nachTagen(basisdatum(), nettotage_));
    setzeDatum(E::erg_dbdatum, datum(E::erg_ddatum));
    settransferdate();
}

void Eingangsrechnung::eingangsdatumGeaendert() {
    // An emptied receipt date leaves the existing due and transfer dates as they are.
    if (!datum(E::erg_ddatum2).isValid())
        return;
    setzeDatum(E::erg_dnetto, nachTagen(basisdatum(), nettotage_));
    settransferdate();
}

// The days are remembered even without a base date, so rechnungsdatumGeaendert() can still apply
// them once a date is there.
void Eingangsrechnung::nettotageGeaendert(int tage) {
    nettotage_ = tage;
    if (basisdatum().isValid())
        setzeDatum(E::erg_dnetto, nachTagen(basisdatum(), tage));
    else
        nettotageOffen_ = true;  // applied when the invoice date is next left
}

// Works the other way round from nettotageGeaendert(): a due date typed by hand is turned back
// into days, so later date changes keep the distance. Base 1 March and due 31 March give 30 days;
// moving the base to 5 March then makes it due on 4 April.
void Eingangsrechnung::faelligkeitGeaendert() {
    if (basisdatum().isValid() && datum(E::erg_dnetto).isValid())
        nettotage_ = invoices::nettotage(basisdatum(), datum(E::erg_dnetto));
}

// Reads the discount days and the net due date from the record, so callers have to set those
// first. If no date can be determined, the present transfer date stays.
void Eingangsrechnung::settransferdate() {
    const std::optional<QDate> d = ueberweisungsdatum(basisdatum(), rg().value(f(E::erg_nskt1)).toInt(),
                                                      rg().value(f(E::erg_nskt2)).toInt(), datum(E::erg_dnetto));
    if (d)
        setzeDatum(E::erg_dueber, *d);
}

// Copies the payment term into the record. Percentages and days are stored before the two calls at
// the end, because those calculate from the record and not from the term.
void Eingangsrechnung::skonto(qint64 skoid) {
    const Zahlungsbedingung z = zahlungsbedingung(session_.database(), skoid);
    rg().setValue(f(E::erg_nskonto1), Value::numeric(z.prozent1, 2));
    rg().setValue(f(E::erg_nskt1), Value(z.tage1));
    rg().setValue(f(E::erg_nskonto2), Value::numeric(z.prozent2, 2));
    rg().setValue(f(E::erg_nskt2), Value(z.tage2));
    // Replaces net days entered earlier; they are kept for later even if no base date exists yet.
    nettotage_ = z.netto;
    if (basisdatum().isValid())
        setzeDatum(E::erg_dnetto, nachTagen(basisdatum(), nettotage_));
    skontoProzentGeaendert(1);
    skontoProzentGeaendert(2);
}

// Takes over the supplier's defaults. An unknown id is still stored, but rate, terms and purpose
// line then remain unchanged.
void Eingangsrechnung::lieferantGewaehlt(qint64 adrid) {
    rg().setValue(f(E::erg_nadrid), Value(adrid));
    db::Database& db = session_.database();
    const std::optional<QSqlRecord> adr = db.firstRow(
        db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::adr_numsart, A::adr_nskoid2, A::kTable, A::adr_nid), {adrid});
    if (!adr)
        return;
    const int umsart = adr->value(0).toInt();
    // Kind 0 at the supplier means no preference and keeps the rate in the record. Otherwise the
    // newest started rate of that kind is chosen; if none exists, the old rate stays too.
    if (umsart != 0) {
        // The amounts are not recomputed here; the next amount edit or rate choice does.
        const QVariant satzId = db.scalar(
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <= ? AND \"row_deleted\" = %1 ORDER BY {} DESC, {} DESC", U::ums_nid, U::kTable,
                        U::ums_nart, U::ums_nguel, U::ums_nguel, U::ums_nid)
                .arg(db.falseLiteral()),
            {umsart, QDate::currentDate()});
        if (satzId.isValid() && satzId.toLongLong() != 0)
            rg().setValue(f(E::erg_nust), Value(satzId.toLongLong()));
    }
    skonto(adr->value(1).toLongLong());
    kundennummer();
    // Comes after skonto(), which has just set the discount days and the net due date this date
    // depends on.
    settransferdate();
}

// Returns false for an empty or unknown number and leaves the record untouched in that case.
bool Eingangsrechnung::kreditorEingegeben(const QString& nummer) {
    const QString n = nummer.trimmed();
    if (n.isEmpty())
        return false;
    db::Database& db = session_.database();
    // The stored number is trimmed as well, so padded values match. If several addresses share the
    // number, the one with the lowest id wins.
    const QVariant adr = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE TRIM({}) = ? AND \"row_deleted\" = %1 ORDER BY {}", A::adr_nid, A::kTable,
                                               A::adr_ckred, A::adr_nid)
                                       .arg(db.falseLiteral()),
                                   {n});
    if (!adr.isValid() || adr.toLongLong() == 0)
        return false;
    rg().setValue(f(E::erg_nadrid), Value(adr.toLongLong()));
    const qint64 skoid =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_nskoid2, A::kTable, A::adr_nid), {adr.toLongLong()}).toLongLong();
    skonto(skoid);
    kundennummer();
    return true;
}

QString Eingangsrechnung::kreditorNr() const {
    const qint64 adrid = rg().value(f(E::erg_nadrid)).toInt();
    if (adrid == 0)
        return {};
    return session_.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_ckred, A::kTable, A::adr_nid), {adrid}).toString().trimmed();
}

// Fills the second purpose line, unless the lines are kept by hand. The setting chooses between
// creditor and customer number, but the prefix is the same: 4711 becomes "Kd-Nr. 4711" either way.
// An empty number leaves the old line in place.
void Eingangsrechnung::kundennummer() {
    const qint64 adrid = rg().value(f(E::erg_nadrid)).toInt();
    if (adrid == 0 || rg().value(f(E::erg_lman)).toBool())
        return;
    const bool kreditor =
        frame::getglobsetting(QStringLiteral("Kreditor-Nr statt Kunden-Nr beim Lieferanten"), QStringLiteral("0")).trimmed() != QLatin1String("0");
    const QString wert = session_.database()
                             .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", kreditor ? A::adr_ckred : A::adr_ckdkund, A::kTable, A::adr_nid),
                                     {adrid})
                             .toString()
                             .trimmed();
    if (!wert.isEmpty())
        setzeText(E::erg_cverwend2, QStringLiteral("Kd-Nr. ") + wert);
}

// A duplicate number only brings a notice here; speichernPruefen() can refuse it, depending on a
// global setting.
void Eingangsrechnung::nummerGeaendert() {
    const QString nummer = text(E::erg_crgnr);
    // Also while the lines are kept by hand.
    setzeText(E::erg_cverwend1, QStringLiteral("Rg-Nr.") + nummer);
    if (nummer.isEmpty())
        return;
    db::Database& db = session_.database();
    // Looks for the same supplier and number among invoices and credit notes, leaving out this
    // record's own id so that it does not find itself.
    const int andere = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} <> ? AND TRIM({}) = ? AND {} IN (0, 1) AND \"row_deleted\" = %1",
                                             E::kTable, E::erg_nadrid, E::erg_nid, E::erg_crgnr, E::erg_nart)
                                     .arg(db.falseLiteral()),
                                 {rg().value(f(E::erg_nadrid)).toInt(), id(), nummer})
                           .toInt();
    if (andere > 0)
        frame::basemsgbox(QStringLiteral("Rechnung wurde bereits erfasst"), frame::IconQuestion, QStringLiteral("Achtung"));
}

// Compares the VAT kind of the expense account with that of the first rate. Returns 0 if they fit
// or no account is set, 1 if they clash and the account was kept, and 2 if it was cleared, which
// lAuf requests. The message appears in both clash cases.
int Eingangsrechnung::kontopruefen(bool lAuf) {
    const qint64 konid = rg().value(f(E::erg_nkonid)).toInt();
    if (konid == 0)
        return 0;
    db::Database& db = session_.database();
    const int kontoArt = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kon_nust, K::kTable, K::kon_nid), {konid}).toInt();
    const int satzArt =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", U::ums_nart, U::kTable, U::ums_nid), {rg().value(f(E::erg_nust)).toInt()}).toInt();
    // An account of kind 0 takes any rate. An account of kind 1 clashes with a rate of kind 2, and
    // also with a missing rate, whose kind reads as 0.
    if (kontoArt == 0 || kontoArt == satzArt)
        return 0;
    frame::basemsgbox(QStringLiteral("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer"), frame::IconStop);
    if (!lAuf)
        return 1;
    rg().setValue(f(E::erg_nkonid), Value(0));
    return 2;
}

// Offers to carry a changed account over to the cost lines, and afterwards fills the group from
// the account if the invoice has none. The second part also runs when geaendert is false.
void Eingangsrechnung::kontoGewaehlt(bool geaendert) {
    db::Database& db = session_.database();
    if (geaendert && kontopruefen(true) == 0 && rg().value(f(E::erg_nkonid)).toInt() != 0) {
        const qint64 konid = rg().value(f(E::erg_nkonid)).toInt();
        // A cursor already open under this alias is reused, so the changes go into the rows the
        // session is holding instead of a second copy of them.
        db::Cursor* zeilen = session_.cursor(kKostenzeilenAlias);
        if (!zeilen) {
            db::OpenSpec spec;
            spec.where = db::sqlText(u"{} = ? AND {} >= 0", M::maf_nergid, M::maf_nbdtid);
            spec.params = {id()};
            zeilen = &session_.openTable(f(M::kTable), kKostenzeilenAlias, spec);
        }
        if (zeilen->rowCount() > 0 &&
            frame::basemsgbox(QStringLiteral("Wollen sie die Änderung auch in den Positionen anpassen?"),
                              frame::ButtonsYesNo | frame::IconInformation, QStringLiteral("mivo")) == frame::ResultYes) {
            const std::optional<QSqlRecord> konto =
                db.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", K::kon_ckonto, K::kon_lauto, K::kTable, K::kon_nid), {konid});
            for (bool weiter = zeilen->first(); weiter; weiter = zeilen->next()) {
                zeilen->setValue(f(M::maf_ckto), Value(konto ? konto->value(0).toString().trimmed() : QString()));
                // An account with kon_lauto set also clears the line's maf_ccode; otherwise that
                // value is kept.
                if (konto && konto->value(1).toBool())
                    zeilen->setValue(f(M::maf_ccode), Value(QString()));
            }
        }
    }
    // Read again because kontopruefen(true) may have reset the account to 0 above.
    const qint64 konid = rg().value(f(E::erg_nkonid)).toInt();
    if (konid != 0 && rg().value(f(E::erg_ngrpid)).toInt() == 0) {
        const qint64 grp = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kon_ngrpid, K::kTable, K::kon_nid), {konid}).toLongLong();
        if (grp != 0)
            rg().setValue(f(E::erg_ngrpid), Value(grp));
    }
}

// Recalculates the cost overview with the present discount and first rate, then refreshes credits,
// payments and discounts.
void Eingangsrechnung::refreshtotal() {
    kosten_ = kostenuebersicht(session_.database(), id(), zahl(E::erg_nrab), satz(rg().value(f(E::erg_nust)).toInt()));
    gutschriften();
}

// Brings the values that depend on credit notes and payments up to date. The order matters: the
// open amount needs the payment totals and the new credit, and skontoberechnen() reads the credit
// from the record and the reduction from zahlungen_.
void Eingangsrechnung::gutschriften() {
    const Verrechnung v = verrechnen(session_.database(), id(), rg().value(f(E::erg_nergid)).toInt(), text(E::erg_crgnr));
    // The first and fourth purpose lines come from the offsetting, but lines kept by hand are left
    // alone.
    if (!rg().value(f(E::erg_lman)).toBool()) {
        setzeText(E::erg_cverwend1, v.zweck1);
        setzeText(E::erg_cverwend4, v.zweck4);
    }
    if (zahl(E::erg_ngutschrift) != v.c)
        setze(E::erg_ngutschrift, v.c);
    zahlungen_ = zahlungsstand(session_.database(), id());
    const Decimal o = offen(zahl(E::erg_nrgbrutto), zahlungen_, v.c);
    if (zahl(E::erg_noffen) != o)
        setze(E::erg_noffen, o);
    skontoberechnen();
}

std::vector<Gutschriftwahl> Eingangsrechnung::gutschriftenListe() const {
    return invoices::gutschriftenListe(session_.database(), rg().value(f(E::erg_nadrid)).toInt(), id(),
                                       rg().value(f(E::erg_nergid)).toInt());
}

// Acts only if the paid date is really empty and bookings exist. The figures are refreshed after a
// "no" as well.
void Eingangsrechnung::bezahltGeleert() {
    if (datum(E::erg_dbezahlt).isValid() || zahlungsstand(session_.database(), id()).buchungen == 0)
        return;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie die dazugehörigen Buchungen auch löschen?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Löschen")) == frame::ResultYes)
        buchungenLoeschen(session_, id());
    gutschriften();
}

// Ticking stores the user's id and unticking sets it back to 0. Both are entered in the journal
// under the check's own key, the one tooltip() looks up.
void Eingangsrechnung::pruefungGesetzt(int nr, bool an) {
    const frame::AppContext& app = frame::appContext();
    rg().setValue(f(nr == 1 ? E::erg_lp1 : E::erg_lp2), Value(an));
    rg().setValue(f(nr == 1 ? E::erg_nperidp1 : E::erg_nperidp2), Value(an ? app.user.nuserlogin : 0));
    journal(session_, id(), nr == 1 ? kPruefung1 : kPruefung2, hakenText(an, app.user.cuserlogin, QDateTime::currentDateTime()),
            app.user.nuserlogin);
}

void Eingangsrechnung::freigabeGesetzt(bool an) {
    rg().setValue(f(E::erg_lfrei), Value(an));
    rg().setValue(f(E::erg_nperid), Value(an ? frame::appContext().user.nuserlogin : 0));
}

QString Eingangsrechnung::tooltip(int nr) const { return tooltipText(session_.database(), id(), nr == 1 ? kPruefung1 : kPruefung2); }

// The due date for a checking task: the date of the first discount stage, or else the net due
// date, or else today, so the task always gets a date.
QDate Eingangsrechnung::aufgabenFaelligkeit() const {
    const QDate stufe1 = stufendatum(1);
    if (stufe1.isValid())
        return stufe1;
    const QDate netto = datum(E::erg_dnetto);
    return netto.isValid() ? netto : QDate::currentDate();
}

bool Eingangsrechnung::aufgabeErstellen(qint64 perid, bool ausSpeichern) {
    return invoices::aufgabeErstellen(id(), rg().value(f(E::erg_nadrid)).toInt(),
                                      pruefaufgabe(session_.database(), titel(), aufgabenFaelligkeit()), perid, ausSpeichern);
}

// Runs the checks and questions before a save; false means the save must not go ahead. The linked
// credit note is marked last, so a refusal further up leaves it untouched.
bool Eingangsrechnung::speichernPruefen() {
    const QString eingabefehler = QStringLiteral("Eingabefehler");
    if (frame::getglobsetting(QStringLiteral("fibu"), QStringLiteral("1")).trimmed() == QLatin1String("2") && text(E::erg_cbukreis).isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Buchungskreis ein"), frame::IconStop, eingabefehler);
        return false;
    }
    if (!datum(E::erg_dbdatum).isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie ein Buchungsdatum ein"), frame::IconStop, eingabefehler);
        return false;
    }
    const Decimal g = zahl(E::erg_nrgbrutto), c = zahl(E::erg_ngutschrift);
    // Asked only if a credit exists and covers the gross exactly, such as 500.00 against 500.00. A
    // zero gross without a credit does not raise the question.
    if (!datum(E::erg_dbezahlt).isValid() && !c.isZero() && minus(g, c).isZero() &&
        frame::basemsgbox(QStringLiteral("Auf bezahlt setzen?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Bezahlt?")) ==
            frame::ResultYes)
        setzeDatum(E::erg_dbezahlt, QDate::currentDate());
    // Calculated afresh from the database instead of using kosten_, which may date from before the
    // last change to the lines.
    const Kostenuebersicht k = kostenuebersicht(session_.database(), id(), zahl(E::erg_nrab), satz(rg().value(f(E::erg_nust)).toInt()));
    // A line total of zero skips the comparison, so an invoice without cost lines passes.
    // Otherwise the total has to match the nets of both rates together: 100.00 fits 80.00 and
    // 20.00, while 80.00 and 10.00 bring up the question.
    if (!k.abzueglichRabatt.isZero() && k.abzueglichRabatt != plus(zahl(E::erg_nrgnetto), zahl(E::erg_nrgnettox)) &&
        frame::basemsgbox(QStringLiteral("Summe der Positionen weicht von der Nettosumme ab !\nTrotzdem beenden ?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Fehler ?")) != frame::ResultYes)
        return false;
    if (frame::getglobsetting(QStringLiteral("EingangDoppelteRechnungsnummer"), QStringLiteral("0")).trimmed() == QLatin1String("1")) {
        db::Database& db = session_.database();
        // Invoices and credit notes alike; an empty number counts as a number.
        const int doppelt = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} <> ? AND {} = ? AND TRIM({}) = ? AND {} IN (0, 1) AND "
                                                  u"\"row_deleted\" = %1",
                                                  E::kTable, E::erg_nid, E::erg_nadrid, E::erg_crgnr, E::erg_nart)
                                          .arg(db.falseLiteral()),
                                      {id(), rg().value(f(E::erg_nadrid)).toInt(), text(E::erg_crgnr)})
                                .toInt();
        if (doppelt > 0) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie eine andere Rechnungsnummer ein, da diese schon vorhanden ist."), frame::IconStop,
                              eingabefehler);
            return false;
        }
    }
    const qint64 gutschriftId = rg().value(f(E::erg_nergid)).toInt();
    if (gutschriftId != 0) {
        // The credit note gets the invoice's paid date, including one just set by the question
        // above, and today's date if the invoice is still unpaid.
        const QDate d = datum(E::erg_dbezahlt).isValid() ? datum(E::erg_dbezahlt) : QDate::currentDate();
        db::Cursor* gs = session_.cursor(kGutschriftAlias);
        // The open cursor may still belong to a credit note linked earlier, so its id is compared
        // before it is reused.
        if (!gs || gs->id() != gutschriftId)
            gs = &session_.openTable(alias(), kGutschriftAlias, db::OpenSpec::byKey(f(E::erg_nid), gutschriftId));
        if (gs->first()) {
            const QDate bisher = gs->value(f(E::erg_dbezahlt)).toDate();
            // If the credit note already carries exactly this date, neither the message nor the
            // write is repeated.
            if (!(gesetzt(bisher) && bisher == d)) {
                frame::basemsgbox(QStringLiteral("Gutschrift wird als bezahlt gekennzeichnet"), 0, QStringLiteral("mivo"));
                gs->setValue(f(E::erg_dbezahlt), Value(d));
            }
        }
    }
    return true;
}

// With the setting at "1", creates a checking task for each of the two assigned persons; an id of
// 0 means nobody is assigned. The record's id is used for the task, so the row has to be saved
// before this is called.
void Eingangsrechnung::nachSpeichern() {
    if (frame::getsetting(QStringLiteral("autoauferg"), QStringLiteral("0")).toString().trimmed() != QLatin1String("1"))
        return;
    for (const char* feld : {E::erg_nperid2, E::erg_nperid3}) {
        const qint64 perid = rg().value(f(feld)).toInt();
        if (perid != 0)
            aufgabeErstellen(perid, true);
    }
}

}  // namespace mivo::purchase::invoices
