/*
 * Carries a new supplier's data into a purchase document and its positions. lieferantenwechsel
 * runs the whole change: it reads the supplier's address row, asks which take-overs are wanted,
 * and calls bestellZahlb, preiseAnpassen and bestellnr accordingly. The supplier id must already
 * stand in the document row, because these steps read it from there. Changed positions are
 * committed row by row as the loops run, while the document row is only set in its buffer by the
 * code here.
 */
#include "purchase/Lieferantenwechsel.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "purchase/BestellArten.h"
#include "purchase/BestellOeffnen.h"
#include "purchase/BestellTexte.h"
#include "purchase/Preissuche.h"
#include "sales/receivables/Skonto.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// Makes each matching row current before calling fn, because the callbacks set values without a
// row number and positionSpeichern commits the current row. The cursor therefore ends up
// elsewhere, and callers must save and restore its position. Positions without an article id, or
// whose article is not in the article table, are passed over.
template <typename Fn>
void artikelPositionen(db::Database& database, db::Cursor& p, qint64 besid, Fn fn) {
    namespace R = F::artikel;
    for (int row = 0; row < p.rowCount(); ++row) {
        if (!p.isVisible(row) || !p.go(row) || p.value(n(B::bdt_nbesid)).toInt() != besid)
            continue;
        const qint64 art = p.value(n(B::bdt_nartid)).toInt();
        if (art <= 0 ||
            database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", R::kTable, R::art_nid), {art}).toInt() == 0)
            continue;
        fn(art);
    }
}

// A failed commit is told but does not stop the caller's loop, so later positions are still tried
// and several boxes may appear in one run.
void positionSpeichern(db::Cursor& p) {
    const db::CommitResult r = p.session().commit(p, db::CommitScope::CurrentRow);
    if (!r.ok)
        frame::basemsgbox(QStringLiteral("Speichern fehlgeschlagen\n") + r.error, frame::IconStop, QStringLiteral("Lieferantenwechsel"));
}

// Decides whether the two questions about prices and article texts are put at all. It reads by row
// index, leaves the cursor where it is and stops at the first position for which the supplier has
// a live price row.
bool hatLieferantenpreis(db::Database& database, const db::Cursor& p, qint64 besid, qint64 supplier) {
    namespace L = F::artlief;
    const int fBes = p.fieldIndex(n(B::bdt_nbesid)), fArt = p.fieldIndex(n(B::bdt_nartid));
    for (int row = 0; row < p.rowCount(); ++row) {
        if (!p.isVisible(row) || p.value(row, fBes).toInt() != besid || p.value(row, fArt).toInt() == 0)
            continue;
        const QString sql = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", L::kTable, L::arl_nartid, L::arl_nadrid) +
                            db::liveRows(database);
        if (database.scalar(sql, {p.value(row, fArt).toInt(), supplier}).toInt() > 0)
            return true;
    }
    return false;
}

}  // namespace

void bestellZahlb(db::Database& database, db::Cursor& bestell, qint64 skoid, qint64 sprid) {
    namespace K = F::skonto;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ?", K::sko_nsko1, K::sko_ntag1, K::sko_nsko2,
                                            K::sko_ntag2, K::sko_ntag, K::kTable, K::sko_nid),
                                {skoid});
    const db::Row row(q);
    // The id is tested first, so with a term id of 0 the query is not advanced. Without a term the
    // lines below clear the text and set rates and days to 0; the previous supplier's terms do not
    // linger.
    const bool da = skoid > 0 && q.next();
    bestell.setValue(n(S::bes_mzahltxt), da ? sales::skonto::zahlungstext(database, skoid, sprid) : QString());
    bestell.setValue(n(S::bes_nsk1), da ? db::fromVariant(row.value(K::sko_nsko1)).toDecimal() : db::Decimal());
    bestell.setValue(n(S::bes_nskt1), da ? row.id(K::sko_ntag1) : qint64(0));
    bestell.setValue(n(S::bes_nsk2), da ? db::fromVariant(row.value(K::sko_nsko2)).toDecimal() : db::Decimal());
    bestell.setValue(n(S::bes_nskt2), da ? row.id(K::sko_ntag2) : qint64(0));
    bestell.setValue(n(S::bes_nnetto), da ? row.id(K::sko_ntag) : qint64(0));
}

// Only texts are wanted here, so the price lookup gets no quantity. A blank field in the
// supplier's row leaves the position's own value standing: with an article number but a blank long
// text, only the number changes.
void bestellnr(db::Database& database, db::Cursor& bestell, db::Cursor& p) {
    const qint64 supplier = bestell.value(n(S::bes_nadrid)).toInt();
    const int pos = p.position();
    artikelPositionen(database, p, bestell.id(), [&](qint64 art) {
        const Lieferantenpreis l = preisSuchen(database, art, supplier);
        if (!l.gefunden)
            return;
        if (!l.cartnr.trimmed().isEmpty())
            p.setValue(n(B::bdt_cartnr), l.cartnr);
        if (!l.mbez.trimmed().isEmpty())
            p.setValue(n(B::bdt_mpos), l.mbez);
        if (!l.ckbez.trimmed().isEmpty())
            p.setValue(n(B::bdt_cprodukt), l.ckbez);
        if (!l.mzinfo.trimmed().isEmpty())
            p.setValue(n(B::bdt_mzinfo), l.mzinfo);
        positionSpeichern(p);
    });
    if (pos >= 0)
        p.go(pos);
}

void preiseAnpassen(db::Database& database, db::Cursor& bestell, db::Cursor& p) {
    const qint64 supplier = bestell.value(n(S::bes_nadrid)).toInt();
    const int pos = p.position();
    artikelPositionen(database, p, bestell.id(), [&](qint64 art) {
        // The position's own quantity goes into the lookup, unlike in bestellnr, so the price
        // found can depend on it.
        const Lieferantenpreis l = preisSuchen(database, art, supplier, p.value(n(B::bdt_nmenge)).toDecimal());
        if (!l.gefunden)
            return;
        p.setValue(n(B::bdt_npreis2), l.npreis2);
        p.setValue(n(B::bdt_npreiso), l.npreiso);
        p.setValue(n(B::bdt_nrab), l.nrab);
        p.setValue(n(B::bdt_ntz), l.ntz);
        p.setValue(n(B::bdt_ntza), l.ntza);
        p.setValue(n(B::bdt_ntzb), l.ntzb);
        // Taken over even when blank, whereas bestellnr keeps the old number in that case.
        p.setValue(n(B::bdt_cartnr), l.cartnr);
        // The packing unit is kept at 1 or more: a supplier row with 0 gives 1, one with 12 gives
        // 12.
        p.setValue(n(B::bdt_nvpe), l.nvpe > 0 ? l.nvpe : 1);
        p.setValue(n(B::bdt_npreis), l.npreis);
        positionSpeichern(p);
    });
    if (pos >= 0)
        p.go(pos);
}

void lieferantenwechsel(db::DataSession& session, db::Cursor& bestell, db::Cursor& positionen, const WechselDialog& dialog,
                        const QDate& heuteVorgabe) {
    db::Database& database = session.database();
    const QDate heute = heuteVorgabe.isValid() ? heuteVorgabe : QDate::currentDate();
    const qint64 supplier = bestell.value(n(S::bes_nadrid)).toInt();
    namespace A = F::adresse;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ?", A::adr_nwaeid, A::adr_nskoid2, A::adr_nsprid,
                                            A::adr_lsperre2, A::adr_numsart, A::kTable, A::adr_nid),
                                {supplier});
    const db::Row row(q);
    const bool da = q.next();
    // A supplier without an address row yields 0 for every id. The change still goes on, with
    // language 0, and the VAT rate is then left alone.
    const qint64 waeid = da ? row.id(A::adr_nwaeid) : 0, skoid = da ? row.id(A::adr_nskoid2) : 0, sprid = da ? row.id(A::adr_nsprid) : 0;
    const int ustArt = da ? row.value(A::adr_numsart).toInt() : 0;
    // A locked supplier is only mentioned in the status line; the change is not stopped.
    if (da && row.value(A::adr_lsperre2).toBool())
        frame::setStatusText(QStringLiteral("Lieferant ist gesperrt"));
    bestell.setValue(n(S::bes_nsprid), sprid);

    // Has to be read before bestellZahlb runs, since that call overwrites the payment text tested
    // here.
    const bool ohneZahltext = bestell.value(n(S::bes_mzahltxt)).toString().trimmed().isEmpty();
    const bool preiseDa = hatLieferantenpreis(database, positionen, bestell.id(), supplier);
    std::array<QString, 3> texte{ohneZahltext ? QString() : QString::fromUtf8(kWechselBedingungen),
                                 preiseDa ? QString::fromUtf8(kWechselPreise) : QString(),
                                 preiseDa ? QString::fromUtf8(kWechselArtikel) : QString()};
    // Presets for the case that nothing is asked. With a blank payment text and no supplier prices
    // all three texts are empty, the dialog is skipped and {true, false, false} stands, so the
    // terms are filled in silently. With a payment text present, its question is shown unticked,
    // because agreeing would overwrite something.
    std::array<bool, 3> wahl{ohneZahltext, preiseDa, preiseDa};
    if (!texte[0].isEmpty() || preiseDa) {
        const std::optional<std::array<bool, 3>> antwort = dialog ? dialog(texte, wahl) : std::nullopt;
        // Cancelling, or passing no dialog, also drops the preset for blank terms: with a blank
        // payment text and prices found, the preset {true, true, true} becomes all false and the
        // terms stay blank.
        wahl = antwort.value_or(std::array<bool, 3>{false, false, false});
    }
    if (wahl[0]) {
        bestellZahlb(database, bestell, skoid, sprid);
        bestellTexte(database, bestell, typVonStatus(bestell.value(n(S::bes_nstatus)).toInt()));
    }
    // Both a VAT kind of 0 and a lookup that returns 0 keep the rate the document already has.
    if (ustArt > 0)
        if (const qint64 ust = aktuellerUstSatz(database, ustArt, heute))
            bestell.setValue(n(S::bes_nust), ust);
    anschrift(database, bestell, false);
    if (wahl[1])
        preiseAnpassen(database, bestell, positionen);
    if (wahl[2])
        bestellnr(database, bestell, positionen);
    // These belong to the previous supplier and are cleared whatever was chosen in the dialog.
    bestell.setValue(n(S::bes_nadrid3), 0);
    bestell.setValue(n(S::bes_cansprech), QString());
    waehrung(database, bestell, waeid);
}

}  // namespace mivo::purchase
