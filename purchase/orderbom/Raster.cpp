/*
 * Turns the visible buffered lines of an order bill of material into filtered, sorted grid rows
 * with totals and states. Article texts and units are loaded into hashes first, so the pass over
 * the lines runs no query per row. A full build then takes purchase and production states from the
 * database and writes two results back into the buffers, the burnt share and the finished flag.
 * The order of the steps matters, because the production state of a row can depend on its purchase
 * state.
 */
#include "purchase/orderbom/Raster.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/orderbom/Auftragsstueckliste.h"
#include "purchase/orderbom/Zeilenrechnung.h"
#include "purchase/orderbom/Zeilenstatus.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::purchase::orderbom {

namespace S = mivo::fields::stueckliste;
namespace A = mivo::fields::auftrag;
namespace Art = mivo::fields::artikel;
namespace E = mivo::fields::mengeneinheit;
using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Einheit {
    QString bez;
    int typ = 0;
};

}  // namespace

// Whichever of the first carriage return and the first line feed comes earlier ends the text, so
// both line-ending styles work and no break character is left in the result. A text that starts
// with a break gives an empty string.
QString ersteZeile(const QString& text) {
    qsizetype ende = text.size();
    for (const QChar c : {QChar(u'\r'), QChar(u'\n')})
        if (const qsizetype i = text.indexOf(c); i >= 0 && i < ende)
            ende = i;
    return text.left(std::min<qsizetype>(ende, 80));
}

Rasteransicht kopfGeklickt(Rasteransicht ansicht, Sortierung spalte) {
    // The direction is worked out while the old sort key is still in place; after the next
    // assignment the comparison would hold for every column. Clicking Artikel twice gives
    // ascending, then descending, and a click on Abmessungen after that starts ascending again.
    ansicht.absteigend = ansicht.sortierung == spalte && !ansicht.absteigend;
    ansicht.sortierung = spalte;
    return ansicht;
}

Raster rasterBauen(Auftragsstueckliste& bom, const Rasteransicht& ansicht, const std::vector<Dispocode>& codes, bool mitStatus) {
    db::Database& db = bom.session().database();
    db::Cursor& z = bom.zeilen();
    // Both exits below go back to this row, provided it is still a valid one, so a rebuild does
    // not move the current line.
    const int merken = z.position();
    Raster raster;

    const int fNid = z.fieldIndex(n(S::stu_nid)), fUart = z.fieldIndex(n(S::stu_nuartid)), fBdt = z.fieldIndex(n(S::stu_nbdtid)),
              fAdt2 = z.fieldIndex(n(S::stu_nadtid2)), fBeskz = z.fieldIndex(n(S::stu_lbeskz)), fSort = z.fieldIndex(n(S::stu_nsort)),
              fPos = z.fieldIndex(n(S::stu_cpos)), fMenge = z.fieldIndex(n(S::stu_nmenge)), fBez = z.fieldIndex(n(S::stu_cartbez)),
              fAbm = z.fieldIndex(n(S::stu_cabmess)), fDisp = z.fieldIndex(n(S::stu_ndispid)), fWerks = z.fieldIndex(n(S::stu_cwerks)),
              fDin = z.fieldIndex(n(S::stu_cdin)), fZeug = z.fieldIndex(n(S::stu_czeugnis)), fBem = z.fieldIndex(n(S::stu_mbem)),
              fBearb = z.fieldIndex(n(S::stu_cbearb)), fFert = z.fieldIndex(n(S::stu_cfert)), fGew = z.fieldIndex(n(S::stu_ngew)),
              fPreis = z.fieldIndex(n(S::stu_npreis)), fStatus = z.fieldIndex(n(S::stu_lstatus)), fEin = z.fieldIndex(n(S::stu_neinid)),
              fEin2 = z.fieldIndex(n(S::stu_neinid2)), fHoch = z.fieldIndex(n(S::stu_nhoch)), fBreit = z.fieldIndex(n(S::stu_nbreit)),
              fDick = z.fieldIndex(n(S::stu_ndick)), fErl = z.fieldIndex(n(S::stu_lerledigt));

    std::vector<qint64> artikel;
    for (int r = 0; r < z.rowCount(); ++r)
        if (z.isVisible(r) && z.value(r, fUart).toInt() > 0)
            artikel.push_back(z.value(r, fUart).toInt());
    // Sorting brings equal ids together so that unique can drop them: 7, 3, 7 becomes 3, 7, and
    // each article is asked for once.
    std::sort(artikel.begin(), artikel.end());
    artikel.erase(std::unique(artikel.begin(), artikel.end()), artikel.end());
    QHash<qint64, QString> kurztexte;
    ueberIds(db, db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%1)", Art::art_nid, Art::art_ckbez, Art::kTable, Art::art_nid), {}, artikel,
             [&](const QSqlQuery& q) { kurztexte.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed()); });
    QHash<qint64, Einheit> einheiten;
    {
        QSqlQuery& q = db.execCached(db::sqlText(u"SELECT {}, {}, {} FROM {}", E::ein_nid, E::ein_cbez, E::ein_ntyp, E::kTable));
        while (q.next())
            einheiten.insert(q.value(0).toLongLong(), {q.value(1).toString().trimmed(), q.value(2).toInt()});
        q.finish();
    }

    const QString suche = ansicht.suche.trimmed();
    for (int r = 0; r < z.rowCount(); ++r) {
        if (!z.isVisible(r))
            continue;
        Rasterzeile e;
        e.stu_nid = z.value(r, fNid).toInt();
        e.stu_nuartid = z.value(r, fUart).toInt();
        // An article id above 0 takes the short text from the article table, which is empty if the
        // id was not found; other lines show their own text. The search tests this result, so it
        // has to be set before the filter.
        e.artikel = e.stu_nuartid > 0 ? kurztexte.value(e.stu_nuartid) : z.value(r, fBez).toString().trimmed();
        // Rows dropped here are also missing from the total and from the state functions.
        if (!suche.isEmpty() && !e.artikel.contains(suche, Qt::CaseInsensitive))
            continue;
        e.stu_nbdtid = z.value(r, fBdt).toInt();
        e.stu_nadtid2 = z.value(r, fAdt2).toInt();
        e.stu_lbeskz = z.value(r, fBeskz).toBool();
        e.stu_nsort = int(z.value(r, fSort).toInt());
        e.pos = z.value(r, fPos).toString().trimmed();
        e.menge = z.value(r, fMenge).toDecimal();
        e.abmessungen = z.value(r, fAbm).toString().trimmed();
        e.dispid = z.value(r, fDisp).toInt();
        e.dispo = dispokz(codes, e.dispid);
        e.werkstoff = z.value(r, fWerks).toString().trimmed();
        e.din = z.value(r, fDin).toString().trimmed();
        e.zeugnis = z.value(r, fZeug).toString().trimmed();
        e.notiz = ersteZeile(z.value(r, fBem).toString());
        e.bearbeitungen = z.value(r, fBearb).toString().trimmed();
        e.fertauftrag = z.value(r, fFert).toString().trimmed();
        e.gesamtgewicht = gerundet(mal(e.menge, z.value(r, fGew).toDecimal()), 2);
        e.gesamt = gerundet(mal(e.menge, z.value(r, fPreis).toDecimal()), 2);
        e.gebrannt = z.value(r, fStatus).toBool();
        e.ein_ntyp = einheiten.value(z.value(r, fEin).toInt()).typ;
        e.einheit = einheiten.value(z.value(r, fEin2).toInt()).bez;
        e.laenge = z.value(r, fHoch).toDecimal();
        e.breite = z.value(r, fBreit).toDecimal();
        e.staerke = z.value(r, fDick).toDecimal();
        raster.zeilen.push_back(std::move(e));
    }

    // Burnt share of the whole order, from the committed lines.
    db::Cursor& auftrag = bom.auftrag();
    if (mitStatus) {
        // The share covers the whole order whatever the search hides, and is 0 without an order
        // id. It is written to the order row only if it differs, so an unchanged share causes no
        // write.
        raster.gebrannt = gebranntAnteil(db, bom.naufid());
        if (bom.naufid() > 0 && !auftrag.eof() && auftrag.value(n(A::auf_ngebrannt)).toDecimal() != raster.gebrannt)
            auftrag.setValue(n(A::auf_ngebrannt), db::Value(raster.gebrannt));
    } else if (bom.naufid() > 0 && !auftrag.eof()) {
        raster.gebrannt = auftrag.value(n(A::auf_ngebrannt)).toDecimal();
    }

    auto vergleich = [&](const Rasterzeile& a, const Rasterzeile& b) {
        switch (ansicht.sortierung) {
        case Sortierung::Artikel: return QString::compare(a.artikel, b.artikel, Qt::CaseInsensitive) < 0;
        case Sortierung::Abmessungen: return QString::compare(a.abmessungen, b.abmessungen, Qt::CaseInsensitive) < 0;
        case Sortierung::Position: break;
        }
        // Position sort ends here: sort numbers decide, and the text only breaks ties. Lines
        // "10b", "9", "10a" with sort numbers 10, 9, 10 come out as "9", "10a", "10b".
        return a.stu_nsort != b.stu_nsort ? a.stu_nsort < b.stu_nsort : a.pos < b.pos;
    };
    // Descending swaps the arguments instead of negating the result: a negated less-than would be
    // true for equal rows, which the sort does not allow. Equal rows keep their buffer order in
    // both directions.
    std::stable_sort(raster.zeilen.begin(), raster.zeilen.end(), [&](const Rasterzeile& a, const Rasterzeile& b) {
        return ansicht.absteigend ? vergleich(b, a) : vergleich(a, b);
    });

    // This exit comes before the state functions, so the state fields and stu_lerledigt of the
    // rows hold their defaults here, not stored values.
    if (!mitStatus) {
        for (const Rasterzeile& e : raster.zeilen)
            raster.gesamtsumme = Decimal::add(raster.gesamtsumme, e.gesamt).value_or(raster.gesamtsumme);
        if (merken >= 0 && merken < z.rowCount())
            z.go(merken);
        return raster;
    }
    bestellStatus(db, bom.nid(), raster.zeilen);
    // Has to follow bestellStatus: a line without production orders counts as finished when its
    // purchase state bs is green.
    fertigStatus(db, bom.nid(), raster.zeilen);

    // The finished flag goes into the buffered lines, stored with the next commit.
    QHash<qint64, bool> erledigt;
    for (const Rasterzeile& e : raster.zeilen) {
        erledigt.insert(e.stu_nid, e.stu_lerledigt);
        raster.gesamtsumme = Decimal::add(raster.gesamtsumme, e.gesamt).value_or(raster.gesamtsumme);
    }
    for (int r = 0; r < z.rowCount(); ++r) {
        // Lines hidden by the search have no entry and keep their flag. The others are written
        // only on a change, so a rebuild with the same outcome sets nothing.
        const auto f = erledigt.constFind(z.value(r, fNid).toInt());
        if (f != erledigt.constEnd() && z.value(r, fErl).toBool() != *f)
            z.setValue(r, fErl, db::Value(*f));
    }
    if (merken >= 0 && merken < z.rowCount())
        z.go(merken);
    return raster;
}

}  // namespace mivo::purchase::orderbom
