/*
 * Carries out the position editor's optional commands on the rows its session holds. They read the
 * current position and document through `edit` and change them with `setValue`, so these changes
 * reach the tables only with the editor's save. Two commands reach further: the stock posting goes
 * through the stock module at once, and a copied calculation article leaves an undo step in
 * `beimAbbrechen` for the case that the editor is cancelled. Copying moves cursors and calls
 * routines on the same session, so the position is located again by its id after such calls.
 */
#include "sales/positions/editor/PositionOptionen.h"

#include "frame/core/AppEvents.h"

#include "articles/ArtikelKopie.h"
#include "articles/KalkDienste.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "stock/LagBuchen.h"
#include "sales/documents/BelegJournal.h"
#include "sales/positions/editor/Kalkulationsartikel.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/Puffer.h"
#include "sales/positions/Stueckpreis.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace O = F::auftrag;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

constexpr int kAnfrage = 9, kAngebot = 10, kAuftrag = 11, kLieferschein = 14, kGutschrift = 51, kVorlage = 77;

}  // namespace

bool dokumentOhneBerechnung(PositionEdit& edit) {
    if (edit.belegArt != kAuftrag && edit.belegArt != kLieferschein)
        return false;
    db::Cursor& beleg = edit.beleg();
    // A document that already carries the flag ends here, so a second click adds no second journal
    // entry.
    if (beleg.value(n(O::auf_lohne)).toBool())
        return false;
    db::Database& database = edit.database();
    db::Cursor& pos = edit.position();
    // The stored positions except this one, which counts as the buffer holds it.
    const int andere = database
                           .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} <> ? AND COALESCE({}, %1) = %1 "
                                               u"AND \"row_deleted\" = %1",
                                               P::kTable, P::adt_naufid, P::adt_nid, P::adt_lober)
                                       .arg(database.falseLiteral()),
                                   {edit.naufid, pos.value(n(P::adt_nid)).toInt()})
                           .toInt();
    // The count sees a null `adt_lober` as charged, because COALESCE turns it into false. With one
    // other position whose flag is null, `andere` is 1 and the document stays as it is; once that
    // position is flagged too, `andere` is 0 and the buffered flag of this position decides.
    if (andere > 0 || !pos.value(n(P::adt_lober)).toBool())
        return false;
    beleg.setValue(n(O::auf_lohne), db::Value(true));
    SaveChangeIntoJournal(edit.session(), edit.naufid, QStringLiteral("Ohne Berechnung"), QStringLiteral("Haken gesetzt"));
    return true;
}

bool lagerbewegungBuchen(PositionEdit& edit) {
    db::Cursor& pos = edit.position();
    // The master article keeps the stock; the calculation article is a costing copy of it.
    const qint64 stamm = pos.value(n(P::adt_nartid2)).toInt();
    // With `adt_nartid2` 500 and `adt_nartid` 731 the posting goes to 500; with `adt_nartid2` 0 it
    // goes to 731. Only when both are 0 is there no article.
    const qint64 artikel = stamm != 0 ? stamm : pos.value(n(P::adt_nartid)).toInt();
    if (artikel == 0) {
        frame::basemsgbox(QStringLiteral("Kein Artikel"), frame::ButtonsOk | frame::IconStop);
        return false;
    }
    if (frame::basemsgbox(QStringLiteral("Lagerbewegung buchen"), frame::ButtonsYesNo | frame::IconQuestion) != frame::ResultYes)
        return false;
    stock::StockContext context;
    context.database = &edit.database();
    // A session without a user of its own (id 0) posts under the logged-in user.
    context.userId = edit.session().userId() != 0 ? edit.session().userId() : frame::appContext().user.nuserlogin;
    context.settings = stock::readPostingSettings();
    stock::Buchung b;
    b.nartid = artikel;
    // The posting takes the size of the quantity without its sign: -5 and 5 both post 5.
    b.nmenge = pos.value(n(P::adt_nmenge)).toDecimal().abs();
    b.nplaid = edit.beleg().value(n(O::auf_nlplid)).toInt();
    b.ddatum = QDate::currentDate();
    b.clsnr = edit.beleg().value(n(O::auf_cfaufnr)).toString();
    b.lnorevert = false;  // the earlier posting of this position is reversed first
    b.nadtid = pos.value(n(P::adt_nid)).toInt();
    const stock::PostingResult r = stock::lagbuchen(context, b);
    if (r.wentThrough()) {
        frame::basemsgbox(QStringLiteral("Gebucht"), frame::ButtonsOk | frame::IconInformation);
        return true;
    }
    frame::basemsgbox(QStringLiteral("Nicht gebucht\n") + r.cerror, frame::ButtonsOk | frame::IconStop);
    return false;
}

QVector<ZeichnungsTreffer> zeichnungSuchen(PositionEdit& edit, bool* leer) {
    const QString nummer = edit.position().value(n(P::adt_czgnr)).toString().trimmed();
    // Both an empty number and a search without hits return an empty list; `leer` lets the caller
    // tell them apart.
    if (leer)
        *leer = nummer.isEmpty();
    if (nummer.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zeichnungsnummer ein!"), frame::ButtonsOk | frame::IconExclamation,
                          QStringLiteral("mivo"));
        return {};
    }
    db::Database& database = edit.database();
    // The select order is the contract with the loop below, which reads columns 0 to 7 by index.
    // `nummer` is already trimmed, so trimming the stored side too lets "Z-12 " match "Z-12". Hits
    // within one document date follow in the order of their position ids.
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, p.{}, p.{}, p.{}, p.{}, a.{} FROM {} p JOIN {} a ON a.{} = p.{} "
                    u"WHERE TRIM(p.{}) = ? AND p.{} <> ? AND a.{} IN (9, 10, 11) AND p.\"row_deleted\" = %1 "
                    u"AND a.\"row_deleted\" = %1 ORDER BY a.{} DESC, p.{}",
                    O::auf_nstatus, O::auf_cfaufnr, O::auf_deing, P::adt_npos, P::adt_cprodukt, P::adt_nmenge, P::adt_nvk,
                    O::auf_nid, P::kTable, O::kTable, O::auf_nid, P::adt_naufid, P::adt_czgnr, P::adt_nid, O::auf_nstatus,
                    O::auf_deing, P::adt_nid)
            .arg(database.falseLiteral()),
        {nummer, edit.position().value(n(P::adt_nid)).toInt()});
    QVector<ZeichnungsTreffer> treffer;
    while (q.next()) {
        ZeichnungsTreffer t;
        const int art = q.value(0).toInt();
        // The last branch stands for 11 alone, since the query admits just 9, 10 and 11. Another
        // kind added there needs its own name here, or it would be shown as "Auftrag".
        t.art = art == kAnfrage ? QStringLiteral("Anfrage") : art == kAngebot ? QStringLiteral("Angebot") : QStringLiteral("Auftrag");
        t.nummer = q.value(1).toString().trimmed();
        t.datum = q.value(2).toDate();
        t.position = q.value(3).toString().trimmed();
        t.artikel = q.value(4).toString().trimmed();
        t.menge = db::storedDecimal(q.value(5));
        t.preis = db::storedDecimal(q.value(6));
        t.gesamtpreis = zeilenwert(t.preis, t.menge);
        t.aufid = q.value(7).toLongLong();
        treffer.push_back(t);
    }
    return treffer;
}

const QStringList& nichtKopierteFelder() {
    // Copying goes by exclusion: a column added to the position table is taken over unless it is
    // listed here.
    static const QStringList felder = {n(P::adt_nid),  n(P::adt_naufid), n(P::adt_nkw),  n(P::adt_njahr), n(P::adt_ldate),
                                       n(P::adt_nmonid), n(P::adt_dfert), n(P::adt_lfix), n(P::adt_npos)};
    return felder;
}

bool vonPositionKopieren(PositionEdit& edit) {
    const PositionDienste& dienste = positionDienste();
    try {
        // Both routines are fetched before the first question, so a missing one ends in the catch
        // below while the position still has its calculation.
        const auto& waehlen = articles::dienst(dienste.quellpositionWaehlen, "Auswahl Positionen");
        const auto& loeschen = articles::dienst(dienste.kalkloeschen, "kalkloeschen");
        const bool nurKunde = frame::basemsgbox(QStringLiteral("Nur Positionen von aktuellem Kunden"),
                                                frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral(" ")) == frame::ResultYes;
        const qint64 kunde = edit.beleg().value(n(O::auf_nadrid)).toInt();
        // The sign carries the restriction: customer 120 is passed as -120 for that customer's
        // positions only, and 0 offers them without restriction.
        const qint64 quelle = waehlen(nurKunde ? -kunde : 0);
        if (quelle <= 0)
            return false;
        db::DataSession& s = edit.session();
        // The source as the buffers hold it, read before this position's calculation goes.
        db::Cursor& q = puffer::zeile(s, P::kTable, quelle);
        // The values are kept with their column index, and the name is looked up in `q` later.
        // Held apart like this, they do not depend on what deleting the calculation does to the
        // buffers.
        std::vector<std::pair<int, db::Value>> werte;
        for (int i = 0; i < q.fieldCount(); ++i)
            werte.emplace_back(i, q.value(q.position(), i));
        edit.ncopy = quelle;
        loeschen(edit);
        db::Cursor& pos = edit.position();
        // `nadtid` goes before the cursor's row, because the deletion just done may have moved the
        // cursor.
        const qint64 adtid = edit.nadtid != 0 ? edit.nadtid : pos.value(n(P::adt_nid)).toInt();
        if (!pos.locateById(adtid))
            return false;
        for (const auto& [i, wert] : werte) {
            const QString feld = q.fields()[std::size_t(i)].name;
            if (nichtKopierteFelder().contains(feld) || !pos.hasField(feld))
                continue;
            // Equal values are not set again, so a field that already agrees does not count as
            // changed.
            if (!(pos.value(feld) == wert))
                pos.setValue(feld, wert);
        }
        // `adt_ncpyid` is not among the excluded fields, so the loop has just brought the source's
        // own value. This line must stay after it to name the source itself.
        pos.setValue(n(P::adt_ncpyid), db::Value(quelle));
        if (edit.belegArt == kAnfrage || edit.belegArt == kAngebot || edit.belegArt == kAuftrag || edit.belegArt == kVorlage) {
            for (const qint64 kalk : puffer::mitWert(s, F::artikel::kTable, F::artikel::art_nadtid, quelle)) {
                // Only the first calculation that is not marked 99 is copied. For rows marked 99,
                // 0 and 0 the first is skipped, the second is copied and the `break` leaves the
                // third alone; the loop also ends there when the copy yields no id.
                if (puffer::wert(s, F::artikel::kTable, kalk, F::artikel::art_nfert).toInt() == 99)
                    continue;  // estimated times, not a calculation
                articles::KopieAufruf a;
                a.ncopy = kalk;
                // The copy is made for the customer of this document, not for the one of the
                // source.
                a.nadrid = kunde;
                a.nadtid = adtid;
                const qint64 kopie = articles::copy_artikel(s, a);
                if (kopie != 0) {
                    pos.locateById(adtid);
                    // The position holds the source's article by now. If that is the calculation
                    // just copied, say 80 with the copy 95, it is turned to 95, so that both
                    // positions do not share one calculation; another article stays.
                    if (pos.value(n(P::adt_nartid)).toInt() == kalk)
                        pos.setValue(n(P::adt_nartid), db::Value(kopie));
                    // The ids are captured by value and the database by reference, so the step
                    // must run while the editor's database exists.
                    edit.beimAbbrechen.push_back([&db = edit.database(), kopie, adtid] { kopieZuruecknehmen(db, kopie, adtid); });
                }
                break;
            }
        }
        pos.locateById(adtid);
        // The fields change in place: the status line says where they came from.
        frame::setStatusText(QStringLiteral("Die Werte der Position %1 wurden übernommen.")
                                 .arg(q.value(n(P::adt_npos)).toString().trimmed()));
        return true;
    } catch (const articles::DienstFehlt& f) {
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
        return false;
    }
}

bool abzugspositionAbgleichen(PositionEdit& edit) {
    db::Cursor& pos = edit.position();
    const qint64 einheit = pos.value(n(P::adt_neinid)).toInt();
    // A position without a unit is never a deduction position, and no unit row is looked up for
    // it.
    const bool abzug = einheit != 0 && puffer::wert(edit.session(), F::mengeneinheit::kTable, einheit, F::mengeneinheit::ein_ntyp).toInt() == 6;
    // This runs on every refresh; setting an unchanged flag each time would make a merely viewed
    // position look edited.
    if (pos.value(n(P::adt_labzugpos)).toBool() != abzug)
        pos.setValue(n(P::adt_labzugpos), db::Value(abzug));
    return !abzug;
}

}  // namespace mivo::sales
