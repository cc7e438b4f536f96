/*
 * Computes the post-costing figures for a whole document or one position and holds them until the
 * next successful run. The id comes from the fixed position or from the row chosen in the list
 * that setNaufid builds, so one of the two is set before aktualisieren is called. aktualisieren
 * hands the page's choices to the registered routine, passes its totals with the document's and
 * position's values to zahlenBerechnen, writes margin figures into the buffered document row and
 * stores the grid's view as a session cursor.
 */
#include "sales/postcosting/Nachkalkulation.h"

#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "schema/Fields.h"

namespace mivo::sales::postcosting {

using namespace articles::rechnen;
namespace A = mivo::fields::auftrag;
namespace P = mivo::fields::auftragdetail;

namespace {
QString n(const char* f) { return QString::fromUtf8(f); }
const QString kBeleg = QStringLiteral("auftrag");
const QString kPositionen = QStringLiteral("auftragdetail");
}  // namespace

Nachkalkulation::Nachkalkulation(db::DataSession& session) : session_(session) {}

// The choice goes back to row 0 because an index kept from a longer list could lie past the end of
// the new one.
void Nachkalkulation::setNaufid(qint64 naufid) {
    naufid_ = naufid;
    positionen_ = positionsliste(session_, naufid);
    listeGebaut_ = true;
    gewaehlt_ = 0;
}

// A row outside the list is ignored, which keeps gewaehlt_ a valid index; npos() uses it without a
// check of its own.
void Nachkalkulation::waehlen(int zeile) {
    if (zeile >= 0 && zeile < int(positionen_.size()))
        gewaehlt_ = zeile;
}

qint64 Nachkalkulation::npos() const {
    if (nposid_)
        return *nposid_;
    if (!listeGebaut_ || positionen_.empty())
        return 0;
    return positionen_[std::size_t(gewaehlt_)].nid;
}

db::Cursor* Nachkalkulation::beleg() const {
    db::Cursor* c = session_.cursor(kBeleg);
    return c && !c->eof() ? c : nullptr;
}

// Returns null for the whole document (id 0) and for a position that the session's cursor doesn't
// hold. The search runs only when the cursor stands elsewhere, and it leaves the cursor on the row
// found.
db::Cursor* Nachkalkulation::position() const {
    db::Cursor* c = session_.cursor(kPositionen);
    const qint64 id = npos();
    if (!c || id == 0)
        return nullptr;
    if (!c->eof() && c->id() == id)
        return c;
    return c->locateById(id) ? c : nullptr;
}

bool Nachkalkulation::aktualisieren(const QDate& dvon, const QDate& dbis) {
    const bool zeitraum = dvon.isValid() || dbis.isValid();
    const qint64 pos = npos();
    db::Cursor* b = beleg();
    db::Cursor* p = position();  // moves the row pointer to the position shown

    const QString text = suchtext.trimmed();
    dsuch_ = suchdatum(text);
    // A search text before any time lines exist filters nothing.
    std::optional<Suchfilter> filter;
    if (!text.isEmpty() && hatZeitzeilen_)
        filter = Suchfilter(text);

    // Reset before the early returns, so that a failed run never reports the margin figures as
    // written.
    gespeichert_ = false;
    const NachkalkDienste& d = nachkalkDienste();
    if (!d.nachkalk) {
        meldung_ = dienstFehltText(QStringLiteral("nachkalk"));
        return false;
    }
    NachkalkAufruf aufruf;
    aufruf.nid = naufid_;
    aufruf.nadtid = pos;
    aufruf.filter = filter;
    aufruf.limport2 = quelle == 2;
    aufruf.dvon = dvon;
    aufruf.dbis = dbis;
    std::optional<NachkalkErgebnis> e = d.nachkalk(session_, aufruf);
    if (!e) {
        meldung_ = QStringLiteral("Die Nachkalkulation konnte nicht berechnet werden.");
        return false;
    }
    meldung_.clear();
    // Results are replaced only from here on; after a failure ergebnis_, zahlen_ and tabelle_
    // still belong together.
    ergebnis_ = std::move(*e);
    hatZeitzeilen_ = true;
    // Only a run over the whole document, without search or period, may store its margin: partial
    // sums would otherwise replace the document's full figures.
    const bool speichern = pos == 0 && !filter && !zeitraum;

    Zahlenaufruf z;
    z.summen = ergebnis_.summen;
    z.minuten = minuten;
    z.ganzerBeleg = pos == 0;
    if (b) {
        z.nwert = b->value(n(A::auf_nwert)).toDecimal();
        z.ntk = b->value(n(A::auf_ntk)).toDecimal();
        z.nvkz = b->value(n(A::auf_nvkz)).toDecimal();
        z.erledigt = b->value(n(A::auf_lber)).toBool();
    }
    // The open row comes first, the list's value stands in when there is none: price 12.50 ×
    // quantity 3 gives 37.50. For the whole document it stays unused.
    if (p)
        z.positionswert = runden(mul(p->value(n(P::adt_nvk)).toDecimal(), p->value(n(P::adt_nmenge)).toDecimal()), 2);
    else
        for (const Listenposition& l : positionen_)
            if (l.nid == pos && pos != 0)
                z.positionswert = runden(l.wert, 2);
    z.rechnungen = rechnungen.value_or(Decimal(0));
    z.sumRg = sumRg;
    z.aenderungenNachkalk2 = frame::gettestsetting(QStringLiteral("Änderungen Nachkalk2")).trimmed() == u"1";
    zahlen_ = zahlenBerechnen(z);

    if (b && speichern) {
        // Taken from the totals rather than from zahlen_.istzeit, so the stored time stays in
        // hours when the page shows minutes.
        b->setValue(n(A::auf_nistzeit), db::Value(runden(ergebnis_.summen.nistzeit, 2)));
        b->setValue(n(A::auf_nkalk), db::Value(zahlen_.restproz));
        b->setValue(n(A::auf_nkalk2), db::Value(zahlen_.rest));
        b->setValue(n(A::auf_nherst), db::Value(zahlen_.sumist));
        gespeichert_ = true;
    }
    if (b && pos == 0 && zahlen_.erloesAusSoll && b->value(n(A::auf_nvwert)).toDecimal() != zahlen_.erloes)
        b->setValue(n(A::auf_nvwert), db::Value(zahlen_.erloes));

    tabelle_ = ansichtBauen(ansicht, ergebnis_.curplanung, ergebnis_.cursoll1, minuten);
    tabelleAblegen(session_, n(kCurplanungx), tabelle_);
    return true;
}

}  // namespace mivo::sales::postcosting
