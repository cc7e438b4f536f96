// The editing of the receipt list: quantities, complete marks, packing units, weights,
// lengths, places and short quantities.
#include "purchase/receipt/Wareneingang.h"

#include "articles/Abmessungen.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "stock/StockRecords.h"

#include <QSqlQuery>

namespace mivo::purchase::receipt {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;
using db::Decimal;
using stock::minus;
using stock::plus;
using stock::toDecimal;

namespace {
const QString kLsFrage = QStringLiteral("Bitte tragen Sie eine Lieferschein-Nr. ein !");
const QString kLsTitel = QStringLiteral("Keine Lieferschein-Nr.");
// A product that cannot be represented becomes 0 instead of raising an error.
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
// Rounds to three decimals; a value that cannot be rescaled is kept as it is.
Decimal drei(const Decimal& d) { return d.rescaled(3).value_or(d); }
}  // namespace

// Keeps a second copy of the rows as they were built. The save compares both lists index by index
// to find edited rows, and treats rows past the end of the copy as new. Rows must therefore not be
// reordered or removed here, and new ones belong at the end.
EingangListe::EingangListe(db::Database& database, std::vector<EingangZeile> zeilen, int userId, QString userName)
    : db_(database), zeilen_(std::move(zeilen)), userId_(userId), userName_(std::move(userName)) {
    vorher_ = zeilen_;
}

// Replaces the rows with the stored state and takes a new comparison copy, so unsaved edits are
// lost while the header stays. References and row numbers held from before are no longer valid.
void EingangListe::neuLesen(qint64 besid) {
    zeilen_ = listeAufbauen(db_, besid, kopf, nurOffene, userId_);
    vorher_ = zeilen_;
}

// Fills an empty delivery note number and an empty charge of the row. The user is asked when row
// and header both lack a number and the warning is not switched off; otherwise the header's number
// is taken. Cancelling leaves the row's number empty. An answer goes into this row and not into
// the header, so the next row without a number asks again.
void EingangListe::lieferscheinFragen(EingangZeile& z, bool fragen) {
    std::optional<QString> antwort;
    if (fragen && z.lieferschein.isEmpty() && kopf.lsnr.trimmed().isEmpty() && !ohneLieferscheinWarnung)
        antwort = frame::inputOrCancel(kLsTitel, kLsFrage, QString());
    if (z.lieferschein.isEmpty())
        z.lieferschein = antwort ? antwort->trimmed() : kopf.lsnr.trimmed();
    if (z.charge.isEmpty())
        z.charge = kopf.charge.trimmed();
}

// Recalculates what is still open on a position and writes it into all of its rows, because a
// quantity typed in one row changes the others too. With 10 ordered, 3 in stored deliveries and 4
// in a new row, 3 stay open; typing 7 instead gives 0 and marks the rows complete.
void EingangListe::positionNeuRechnen(qint64 bdtid) {
    // Unsaved edits of stored deliveries do not count: the stored ones are read afresh, so a
    // delivery another workstation saved meanwhile counts too.
    Decimal a;
    for (const EingangZeile& z : zeilen_)
        if (z.bdtid == bdtid && !z.lieferZeile())
            a = plus(a, z.liefermenge);
    const Decimal b = stock::toDecimal(db_.scalar(db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                                       T::tei_nmenge, T::kTable, T::tei_nbdtid)
                                               .arg(db_.falseLiteral()),
                                           {bdtid}));
    for (EingangZeile& z : zeilen_) {
        if (z.bdtid != bdtid)
            continue;
        z.offen = stock::minus(stock::minus(z.bestellmenge, a), b);
        z.komplett = z.offen.sign() <= 0;
        // Until a quantity is entered, the weight is that of the ordered one: at 2.5 per unit and
        // 10 ordered it shows 25, and after 4 are entered it shows 10.
        z.gewicht = drei(mal(z.einzelgewicht, z.liefermenge.isZero() ? z.bestellmenge : z.liefermenge));
    }
}

// Derives the total length from the piece length: nhoch 6000 with 3 pieces gives 6000 * 3 / 1000 =
// 18. Rows of another einTyp keep their length, but a quantity of 0 clears it for them as well.
void EingangListe::laengeNeuRechnen(EingangZeile& z) {
    if (z.liefermenge.isZero())
        z.gesamtlaenge = Decimal();
    else if (z.einTyp == 1)
        z.gesamtlaenge = drei(Decimal::div(mal(z.nhoch, z.liefermenge), Decimal(1000)).value_or(Decimal()));
}

// The common path for a changed quantity. The new value must be in the row before
// positionNeuRechnen runs, since that sums the rows. ohneFrage skips the filling of note number
// and charge along with the question.
void EingangListe::mengeGeaendert(int zeile, const Decimal& menge, bool ohneFrage) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return;
    EingangZeile& z = zeilen_[std::size_t(zeile)];
    z.liefermenge = menge;
    if (!ohneFrage && menge.sign() > 0)
        lieferscheinFragen(z, true);
    const qint64 bdtid = z.bdtid;
    positionNeuRechnen(bdtid);
    laengeNeuRechnen(zeilen_[std::size_t(zeile)]);
}

// Ticking takes over the open quantity, the header's date and, if nobody is entered, the current
// user as receiver; unticking clears quantity, date, receiver and note number, but not charge or
// place. Rows for which teil() holds are ignored.
void EingangListe::komplettGeklickt(int zeile, bool komplett) {
    if (zeile < 0 || zeile >= int(zeilen_.size()) || zeilen_[std::size_t(zeile)].teil())
        return;
    EingangZeile& z = zeilen_[std::size_t(zeile)];
    z.komplett = komplett;
    if (komplett) {
        lieferscheinFragen(z, true);
        z.liefermenge = z.offen;
        z.lieferdatum = kopf.datum;
        if (z.angenommen.isEmpty())
            z.angenommen = userName_;
    } else {
        z.liefermenge = Decimal();
        z.lieferdatum = QDate();
        z.angenommen.clear();
        z.lieferschein.clear();
    }
    // The questions were dealt with above, so they are suppressed here. The recalculation sets
    // komplett again from the open quantity, which therefore has the last word over the click.
    mengeGeaendert(zeile, z.liefermenge, true);
}

// Marks the rows that are neither complete nor partial as fully delivered. A missing note number
// is reported once for the whole list instead of being asked for per row, and the marking goes on
// after the message.
void EingangListe::allesAuswaehlen() {
    if (kopf.lsnr.trimmed().isEmpty() && !ohneLieferscheinWarnung)
        frame::basemsgbox(kLsFrage, frame::IconExclamation, kLsTitel);
    for (EingangZeile& z : zeilen_) {
        if (z.komplett || z.teil())
            continue;
        if (z.lieferschein.isEmpty())
            z.lieferschein = kopf.lsnr.trimmed();
        if (z.charge.isEmpty())
            z.charge = kopf.charge.trimmed();
        z.komplett = true;
        z.liefermenge = z.offen;
        z.lieferdatum = kopf.datum;
    }
}

void EingangListe::vpeGeaendert(int zeile, const Decimal& vpe) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return;
    EingangZeile& z = zeilen_[std::size_t(zeile)];
    // Rounding comes before the cap: 99.999 first becomes 100.00 and is then limited to 99.99.
    z.vpe = std::min(vpe.rescaled(2).value_or(vpe), Decimal::parse(u"99.99").value());
    // For einTyp 4 the quantity is packing unit times number of units, so 2.5 and 4 give 10; for
    // other types it is the packing unit itself. Without a number of units the quantity is left
    // alone.
    if (z.vpeMenge.sign() > 0)
        z.liefermenge = z.einTyp == 4 ? mal(z.vpe, z.vpeMenge) : z.vpe;
}

// The unit weight leads and the total follows; gewichtGeaendert goes the opposite way. On saving,
// the position is priced anew when the unit weight in its first row differs from the stored one.
void EingangListe::einzelgewichtGeaendert(int zeile, const Decimal& gewicht) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return;
    EingangZeile& z = zeilen_[std::size_t(zeile)];
    z.einzelgewicht = drei(gewicht);
    z.gewicht = drei(mal(z.einzelgewicht, z.liefermenge.isZero() ? z.bestellmenge : z.liefermenge));
}

void EingangListe::gewichtGeaendert(int zeile, const Decimal& gewicht) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return;
    EingangZeile& z = zeilen_[std::size_t(zeile)];
    z.gewicht = drei(gewicht);
    const Decimal teiler = z.liefermenge.isZero() ? z.bestellmenge : z.liefermenge;
    // The total stays as typed although the rounded unit weight may not reproduce it: 10 over 3
    // pieces gives 3.333, and a later recalculation shows 9.999. A divisor of 0 gives a unit
    // weight of 0.
    z.einzelgewicht = teiler.isZero() ? Decimal() : drei(Decimal::div(z.gewicht, teiler).value_or(Decimal()));
}

// Turns a typed total length back into the piece length and, unlike the other edits here, stores
// it in the position at once instead of waiting for the save. 18 with 3 pieces gives 18 * 1000 / 3
// = 6000. False means the position was not changed, though the typed length is already in the row.
bool EingangListe::laengeGeaendert(int zeile, const Decimal& meter) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return false;
    EingangZeile& z = zeilen_[std::size_t(zeile)];
    z.gesamtlaenge = drei(meter);
    if (z.einTyp != 1 || z.liefermenge.isZero() || meter.isZero())
        return false;
    // The save looks for this mark on the position's rows and prices the position anew if one
    // carries it.
    z.laengeGeaendert = true;
    const Decimal nhoch = Decimal::div(mal(meter, Decimal(1000)), z.liefermenge).value_or(Decimal()).rescaled(2).value_or(Decimal());
    db::DataSession session(db_);
    frame::attachStandardHooks(session, userId_);
    db::Cursor& pos = session.openTable(QString::fromUtf8(B::kTable), QString::fromUtf8(B::kTable),
                                        db::OpenSpec::byKey(QString::fromUtf8(B::bdt_nid), z.bdtid));
    if (!pos.first())
        return false;
    pos.setValue(QString::fromUtf8(B::bdt_nhoch), db::Value::numeric(nhoch, 2));
    pos.setValue(QString::fromUtf8(B::bdt_cabmess), db::Value(QString()));
    // Rebuilds the dimension and position texts and saves the position at once.
    articles::abmessungen(session, pos.value(QString::fromUtf8(B::bdt_cartnr)).toString().trimmed());
    // Read back after the rebuild, because the text was emptied just before it.
    z.abmessungen = pos.value(QString::fromUtf8(B::bdt_cabmess)).toString().trimmed();
    return true;
}

bool EingangListe::lagerortGewaehlt(int zeile, qint64 lplid) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return false;
    // The name is looked up first, so an unknown place leaves the row unchanged.
    const std::optional<QString> name = lagerortName(db_, lplid);
    if (!name)
        return false;
    zeilen_[std::size_t(zeile)].lplid = lplid;
    zeilen_[std::size_t(zeile)].lagerort = *name;
    return true;
}

// Passes the header's place on to rows without a quantity; rows already being received keep
// theirs. An unknown place clears the header and those rows.
void EingangListe::kopfLagerortGeaendert(qint64 lplid) {
    const std::optional<QString> name = lagerortName(db_, lplid);
    kopf.lplid = name ? lplid : 0;
    kopf.lagerort = name.value_or(QString());
    for (EingangZeile& z : zeilen_)
        if (z.liefermenge.isZero()) {
            z.lplid = kopf.lplid;
            z.lagerort = kopf.lagerort;
        }
}

// The mark belongs to the position, so all of its rows get the same value. On saving, one marked
// row is enough to make the sum of the position's rows its new ordered quantity.
void EingangListe::untermengenGeklickt(int zeile, bool an) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return;
    const qint64 bdtid = zeilen_[std::size_t(zeile)].bdtid;
    for (EingangZeile& z : zeilen_)
        if (z.bdtid == bdtid)
            z.untermengen = an;
}

// Flips each row on its own; rows of one position stay alike as long as they were alike before.
void EingangListe::untermengenUmkehren() {
    for (EingangZeile& z : zeilen_)
        z.untermengen = !z.untermengen;
}

}  // namespace mivo::purchase::receipt
