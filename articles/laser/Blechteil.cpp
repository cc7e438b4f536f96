/*
 * Costs a laser part on the buffers of the article form: it gathers the inputs, has them computed
 * and writes the figures back. init puts the quantity and price of an order position, a
 * bill-of-material line or the article itself into the buffers and then runs berechnen. berechnen,
 * preisFuer and calculate share one path, eingaben, then eingabeFehler, then rechnen, but only
 * berechnen stores results. Some stored results are read again as inputs by the next run, so the
 * marks for typed values and the clearing of dependent fields matter. The record must exist before
 * init writes to it, which datensatzAnlegen provides.
 */
#include "articles/laser/Blechteil.h"

#include "articles/Rechnen.h"
#include "articles/laser/BlechteilZugriff.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>

#include <stdexcept>

namespace mivo::articles::laser {

namespace F = mivo::fields;
namespace M = F::masartikel;
namespace A = F::artikel;
namespace S = F::sollzeit;
using namespace rechnen;
using namespace zugriff;

namespace {

// A setting whose text is no number falls back like a missing one. The fallback itself must parse,
// because its result is dereferenced without a check.
Decimal lokal(const char* key, const char* fallback) {
    return Decimal::parse(frame::getsetting(n(key), n(fallback)).toString().trimmed())
        .value_or(*Decimal::parse(n(fallback)));
}

bool mengeUebernehmenEinstellung() {
    return frame::getglobsetting(QStringLiteral("menge_übernehmen"), QStringLiteral("0")).trimmed() == u"0";
}

Decimal ganz(const Decimal& d) { return runden(d, 0); }

}  // namespace

// Buffers that the form has already opened are reused, so the costing sees the form's unsaved
// edits; only absent ones are opened, filtered to this article. The article buffer has to be
// available before menge_ is read from it.
Blechteil::Blechteil(db::DataSession& session, qint64 artnid, LaserPuffer puffer)
    : session_(session), artnid_(artnid), puffer_(std::move(puffer)) {
    if (!session_.cursor(puffer_.artikel))
        session_.openTable(n(A::kTable), puffer_.artikel, db::OpenSpec::byKey(n(A::art_nid), artnid_));
    if (!session_.cursor(puffer_.masartikel))
        session_.openTable(n(M::kTable), puffer_.masartikel, db::OpenSpec::byKey(n(M::mar_nid), artnid_));
    if (!session_.cursor(puffer_.sollzeit))
        session_.openTable(n(S::kTable), puffer_.sollzeit, db::OpenSpec::byKey(n(S::sol_nartid), artnid_));
    mengeUebernehmen_ = mengeUebernehmenEinstellung();
    menge_ = zahlFeld(artikel(), A::art_nmenge);
}

// Other code can move the shared cursor, so its position is checked at every access and corrected
// only when it is off this article.
db::Cursor& Blechteil::artikel() const {
    db::Cursor& c = *session_.cursor(puffer_.artikel);
    if (c.eof() || c.bof() || c.id() != artnid_)
        c.locateById(artnid_);
    return c;
}

// Unlike the article, the record may not exist. The cursor is then returned wherever the search
// left it, which is why hatDatensatz tests the key again.
db::Cursor& Blechteil::satz() const {
    db::Cursor& c = *session_.cursor(puffer_.masartikel);
    if (c.eof() || c.bof() || c.value(n(M::mar_nid)).toInt() != artnid_)
        c.locate([this](const db::Cursor& x) { return x.value(n(M::mar_nid)).toInt() == artnid_; });
    return c;
}

// The cursor is returned as it stands, on no particular row; eingaben reads by row number and
// maschinenzeile searches for its row first.
db::Cursor& Blechteil::sollzeit() const { return *session_.cursor(puffer_.sollzeit); }

bool Blechteil::hatDatensatz() const {
    db::Cursor& c = satz();
    return !c.eof() && !c.bof() && c.value(n(M::mar_nid)).toInt() == artnid_;
}

// The record stays in the buffer and nothing is saved here. Calling it again is harmless to the
// figures, as an existing record ends the method before any default is written.
bool Blechteil::datensatzAnlegen() {
    if (hatDatensatz())
        return false;
    db::Cursor& c = *session_.cursor(puffer_.masartikel);
    c.appendWithDefaults(false);
    setze(c, M::mar_nid, db::Value(artnid_));
    setze(c, M::mar_ddatum, db::Value(QDate::currentDate()));
    // These fields feed the speed choices in eingaben: holes and cut-outs start with 1, while the
    // contour, outer and inner diameter and total length start with 2.
    for (const char* f : {M::mar_ns1, M::mar_ns2, M::mar_ns3, M::mar_ns4, M::mar_ns1a, M::mar_ns2a, M::mar_ns3a})
        setzeZahl(c, f, Decimal(1));
    for (const char* f : {M::mar_ns5, M::mar_ns6, M::mar_ns4a, M::mar_ns5a})
        setzeZahl(c, f, Decimal(2));
    setzeZahl(c, M::mar_nwege, Decimal(5));
    setzeZahl(c, M::mar_nmatauf, lokal("mataufschlag", "15"));
    setzeZahl(c, M::mar_nvt1, lokal("verteilzeit1", "10"));
    // The cash discount comes from the order that owns the article's position, reached through the
    // position row. Without a position, or when either row is marked deleted, it stays at the
    // default Decimal.
    Decimal skonto;
    if (const qint64 adtid = id(artikel(), A::art_nadtid); adtid != 0) {
        db::Database& db = session_.database();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{} FROM {} a JOIN {} p ON p.{} = a.{} WHERE p.{} = ? "
                                          u"AND a.row_deleted = %1 AND p.row_deleted = %1",
                                          F::auftrag::auf_nsko, F::auftrag::kTable, F::auftragdetail::kTable,
                                          F::auftragdetail::adt_naufid, F::auftrag::auf_nid,
                                          F::auftragdetail::adt_nid)
                                  .arg(db.falseLiteral()),
                              {adtid});
        if (q.next())
            skonto = dez(q.value(0));
    }
    setzeZahl(c, M::mar_nskonto, skonto);
    // Also kept as a proposal, so that weichtAb can report a discount changed later.
    vorschlagen(M::mar_nskonto, skonto);
    return true;
}

void Blechteil::init(qint64 nstuid, qint64 nid) {
    keinBasismaterial_ =
        frame::getglobsetting(QStringLiteral("Kein Material in Laserkalkulation"), QStringLiteral("0")).trimmed() == u"1";
    nstuid_ = nstuid;
    nid_ = nid;
    // Restore values of an earlier line are dropped first; they are filled again only when a line
    // is really put in.
    altSt1_ = altSt2_ = altMenge_ = altVk_ = altEk_ = Decimal();
    mengeUebernehmen_ = mengeUebernehmenEinstellung();
    db::Cursor& art = artikel();
    db::Cursor& rec = satz();
    db::Database& db = session_.database();
    const qint64 adtid = id(art, A::art_nadtid);
    namespace D = F::auftragdetail;
    QSqlQuery pos;
    // The query object stays invalid unless the article has kind 3 and a position id, and an id
    // without a matching row ends in the same else branch.
    if (id(art, A::art_nfert) == 3 && adtid != 0)
        pos = zeile(db, D::kTable, D::adt_nid, adtid, {n(D::adt_nmenge), n(D::adt_mpos), n(D::adt_czgnr), n(D::adt_naufid)});
    if (pos.isValid()) {
        // With the setting on, the position's quantity overwrites record and article; with it off,
        // the quantity already stored in the record is the one costed.
        if (mengeUebernehmen_) {
            menge_ = ganz(dez(pos.value(0)));
            setzeZahl(rec, M::mar_nst1, menge_);
            setzeZahl(art, A::art_nmenge, menge_);
        } else {
            menge_ = ganz(zahlFeld(rec, M::mar_nst1));
        }
        setze(art, A::art_cname, db::Value::memo(pos.value(1).toString()));
        setze(art, A::art_cteil, db::Value(pos.value(2).toString()));
        naufid_ = pos.value(3).toLongLong();
        nadtid_ = adtid;
    } else {
        naufid_ = nadtid_ = 0;
        Decimal menge = zahlFeld(art, A::art_nmenge), preis = zahlFeld(art, A::art_nvk);
        // The old values have to be saved before the writes below replace them. With 10 in the
        // article and 4 in the line, altMenge_ keeps 10 while the buffers and menge_ get 4. If the
        // line is not found, the article's own quantity and price remain in use.
        if (nstuid_ != 0 && mengeUebernehmen_) {
            altSt1_ = zahlFeld(rec, M::mar_nst1);
            altSt2_ = zahlFeld(rec, M::mar_nst2);
            altMenge_ = zahlFeld(art, A::art_nmenge);
            altVk_ = zahlFeld(art, A::art_nvk);
            altEk_ = zahlFeld(art, A::art_nek);
            namespace L = F::stueckliste;
            QSqlQuery line = zeile(db, L::kTable, L::stu_nid, nstuid_, {n(L::stu_nmenge), n(L::stu_npreis)});
            if (line.isValid()) {
                menge = dez(line.value(0));
                preis = dez(line.value(1));
            }
        }
        // Runs with or without a line: the record takes over the quantity, and the sales price
        // goes into the purchase price as well, until berechnen replaces the latter with its
        // computed sum.
        setzeZahl(rec, M::mar_nst1, menge);
        setzeZahl(rec, M::mar_nst2, Decimal());
        setzeZahl(art, A::art_nmenge, menge);
        setzeZahl(art, A::art_nvk, preis);
        setzeZahl(art, A::art_nek, preis);
        // Only the costed quantity is rounded to a whole number; a quantity of 2.4 stays 2.4 in
        // the record and the article.
        menge_ = ganz(menge);
    }
    mengeLeer_ = false;
    lohn();
    berechnen();
}

// Takes the quantity unrounded and does not recompute, so the caller has to run berechnen
// afterwards to get new figures. Clearing mar_nvt2 also withdraws the mark of a typed weight.
void Blechteil::mengeVerlassen(const Decimal& menge) {
    menge_ = menge;
    mengeLeer_ = false;
    setzeZahl(satz(), M::mar_nst2, Decimal());
    setzeZahl(satz(), M::mar_nvt2, Decimal());
    setzeZahl(satz(), M::mar_nst1, menge);
    setzeZahl(artikel(), A::art_nmenge, menge);
}

Decimal Blechteil::feld(const char* f) const { return zahlFeld(satz(), f); }
void Blechteil::setFeld(const char* f, const Decimal& wert) { setzeZahl(satz(), f, wert); }

// A new part size makes the piece counts and a typed weight obsolete. mar_nvt2 serves as the mark
// here, so zeroing it lets the next run treat the weight as not typed.
void Blechteil::teilgroesseGetippt() {
    setFeld(M::mar_nstueck, Decimal());
    setFeld(M::mar_nst2, Decimal());
    setFeld(M::mar_nvt2, Decimal());
}
// mar_nvt2 and mar_nzk2 act as flags: eingaben reads any value other than zero as "typed by the
// user", for the weight and the cutting time respectively.
void Blechteil::gewichtGetippt() { setFeld(M::mar_nvt2, Decimal(1)); }
void Blechteil::zeitGetippt() { setFeld(M::mar_nzk2, Decimal(1)); }

void Blechteil::vorschlagen(const char* f, const Decimal& wert) { vorschlaege_.insert(n(f), wert); }

std::optional<Decimal> Blechteil::vorschlag(const char* f) const {
    const auto it = vorschlaege_.constFind(n(f));
    return it == vorschlaege_.constEnd() ? std::nullopt : std::optional<Decimal>(it.value());
}

// A field without a proposal never counts as deviating.
bool Blechteil::weichtAb(const char* f) const {
    const std::optional<Decimal> v = vorschlag(f);
    return v && *v != feld(f);
}

LaserEingaben Blechteil::eingaben() const {
    const db::Cursor& r = satz();
    LaserEingaben e;
    e.platteB = zahlFeld(r, M::mar_nplatteb);
    e.platteH = zahlFeld(r, M::mar_nplatteh);
    e.rand = zahlFeld(r, M::mar_nzugabe2);
    e.zugabe = zahlFeld(r, M::mar_nzugabe);
    e.b = zahlFeld(r, M::mar_nb);
    e.h = zahlFeld(r, M::mar_nh);
    e.preisKg = zahlFeld(r, M::mar_npreis);
    // The quantity comes from the member, not from mar_nst1, because the two can differ after
    // rounding in init.
    e.menge = menge_;
    e.mengeLeer = mengeLeer_;
    // The arrays are parallel: index i picks count, size and speed of the same hole, so their
    // order must be changed together. The cut-outs below work alike.
    const char* anz[] = {M::mar_nanz1, M::mar_nanz2, M::mar_nanz3, M::mar_nanz4};
    const char* du[] = {M::mar_ndu1, M::mar_ndu2, M::mar_ndu3, M::mar_ndu4};
    const char* sl[] = {M::mar_ns1, M::mar_ns2, M::mar_ns3, M::mar_ns4};
    for (int i = 0; i < 4; ++i) {
        e.lochAnzahl[i] = zahlFeld(r, anz[i]);
        e.lochDu[i] = zahlFeld(r, du[i]);
        e.lochGeschw[i] = int(id(r, sl[i]));
    }
    const char* aanz[] = {M::mar_nanz1a, M::mar_nanz2a, M::mar_nanz3a};
    const char* ab[] = {M::mar_nb1, M::mar_nb2, M::mar_nb3};
    const char* ah[] = {M::mar_nh1, M::mar_nh2, M::mar_nh3};
    const char* as[] = {M::mar_ns1a, M::mar_ns2a, M::mar_ns3a};
    for (int i = 0; i < 3; ++i) {
        e.ausAnzahl[i] = zahlFeld(r, aanz[i]);
        e.ausB[i] = zahlFeld(r, ab[i]);
        e.ausH[i] = zahlFeld(r, ah[i]);
        e.ausGeschw[i] = int(id(r, as[i]));
    }
    e.konturB = zahlFeld(r, M::mar_nb4);
    e.konturH = zahlFeld(r, M::mar_nh4);
    e.konturGeschw = int(id(r, M::mar_ns4a));
    e.duAussen = zahlFeld(r, M::mar_ndu5);
    e.aussenGeschw = int(id(r, M::mar_ns5));
    e.duInnen = zahlFeld(r, M::mar_ndu6);
    e.innenGeschw = int(id(r, M::mar_ns6));
    e.gesamtLaenge = zahlFeld(r, M::mar_nges);
    e.gesamtGeschw = int(id(r, M::mar_ns5a));
    e.wege = zahlFeld(r, M::mar_nwege);
    e.geschw1 = zahlFeld(r, M::mar_ngeschw1);
    e.geschw2 = zahlFeld(r, M::mar_ngeschw2);
    e.stundensatz = zahlFeld(r, M::mar_nstdsatz);
    e.anstichSek = zahlFeld(r, M::mar_nanstech);
    e.anpulsSek = zahlFeld(r, M::mar_nanpuls);
    e.anstichKosten = zahlFeld(r, M::mar_nanstech2);
    e.anpulsKosten = zahlFeld(r, M::mar_nanpuls2);
    e.ruestSatz = zahlFeld(r, M::mar_nrk);
    e.ruestZeit = zahlFeld(r, M::mar_nrzeit);
    e.programmKosten = zahlFeld(r, M::mar_npk);
    e.gaspreis = zahlFeld(r, M::mar_ngaspreis);
    e.verteilzeit = zahlFeld(r, M::mar_nvt1);
    e.materialAufschlag = zahlFeld(r, M::mar_nmatauf);
    e.zuschlag = zahlFeld(artikel(), A::art_ndb);
    e.skonto = zahlFeld(r, M::mar_nskonto);
    e.extra = zahlFeld(r, M::mar_nzusch);
    e.st1 = zahlFeld(r, M::mar_nst1);
    e.st2 = zahlFeld(r, M::mar_nst2);
    e.stueck = zahlFeld(r, M::mar_nstueck);
    e.gewicht = zahlFeld(r, M::mar_ngew);
    e.schneiden = zahlFeld(r, M::mar_nschneiden);
    e.gewichtGetippt = !zahlFeld(r, M::mar_nvt2).isZero();
    e.zeitGetippt = !zahlFeld(r, M::mar_nzk2).isZero();
    e.ausweisen = logisch(r, M::mar_lgesond);

    db::Database& db = session_.database();
    // The material's weight per square metre by its weight kind.
    if (const qint64 mat = id(r, M::mar_nartid); mat != 0) {
        // For weight kind 4 the stored weight is multiplied by the thickness, so 8 at thickness 3
        // gives 24. Other kinds pass the weight on as it is; 1 and 2 additionally put a notice in
        // the status bar.
        QSqlQuery q = zeile(db, A::kTable, A::art_nid, mat, {n(A::art_ngew), n(A::art_ngewart), n(A::art_ndick)});
        if (q.isValid()) {
            const Decimal g = dez(q.value(0));
            const int art = q.value(1).toInt();
            e.gewichtQm = art == 4 ? mul(g, dez(q.value(2))) : g;
            if (art == 1 || art == 2)
                frame::setStatusText(QStringLiteral("Gewichtsart nicht zulässig"));
        }
    }
    // Nozzle and pressure of the machine's cutting parameters for the material.
    e.gasBekannt = false;
    // Several parameter rows can match machine and material; the ordering makes the one with the
    // lowest id win each time. Without a match gasBekannt stays false, which tells rechnen that
    // nozzle and pressure were not found.
    if (const qint64 mas = id(r, M::mar_nmasid); mas != 0) {
        namespace P = F::martikel;
        namespace L = F::artschneid;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT p.{}, p.{} FROM {} p JOIN {} l ON l.{} = p.{} WHERE p.{} = ? AND l.{} = ? "
                                          u"AND p.row_deleted = %1 AND l.row_deleted = %1 ORDER BY p.{}",
                                          P::ma2_nduese, P::ma2_ndruck, P::kTable, L::kTable, L::asc_nma2id, P::ma2_nid,
                                          P::ma2_nmasid, L::asc_nartid, P::ma2_nid)
                                  .arg(db.falseLiteral()),
                              {mas, id(r, M::mar_nartid)});
        if (q.next()) {
            e.duese = dez(q.value(0));
            e.druck = dez(q.value(1));
            e.gasBekannt = true;
        }
    }
    // The further work steps: every set time of the article but the machine's row.
    const db::Cursor& z = sollzeit();
    const int iArt = z.fieldIndex(n(S::sol_nartid)), iLas = z.fieldIndex(n(S::sol_nlasarbid)),
              iTe = z.fieldIndex(n(S::sol_nte)), iTr = z.fieldIndex(n(S::sol_ntr)), iQ = z.fieldIndex(n(S::sol_nmenge)),
              iSatz = z.fieldIndex(n(S::sol_nstdsatz));
    for (int row = 0; row < z.rowCount(); ++row) {
        if (!z.isVisible(row) || z.value(row, iArt).toInt() != artnid_ || z.value(row, iLas).toInt() != 0)
            continue;
        e.schritte.push_back({z.value(row, iTe).toDecimal(), z.value(row, iTr).toDecimal(), z.value(row, iQ).toDecimal(),
                              z.value(row, iSatz).toDecimal()});
    }
    return e;
}

// The checks and the whole computation come before the first write, so a refusal or an overflow
// leaves the buffers and ergebnis_ as they were.
std::optional<LaserErgebnis> Blechteil::berechnen() {
    if (!hatDatensatz())
        return std::nullopt;
    const LaserEingaben e = eingaben();
    if (const QString f = eingabeFehler(e); !f.isEmpty()) {
        frame::basemsgbox(f, frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return std::nullopt;
    }
    LaserErgebnis r;
    try {
        r = rechnen(e);
    } catch (const std::overflow_error&) {
        frame::basemsgbox(QStringLiteral("Die Werte der Laserkalkulation sind zu groß; es wurde nichts geändert."),
                          frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return std::nullopt;
    }
    db::Cursor& rec = satz();
    // A changed number of pieces withdraws the mark of a typed weight. The comparison uses the
    // inputs read at the start, since mar_nst2 is overwritten a few lines on.
    if (r.st2 != e.st2)
        setzeZahl(rec, M::mar_nvt2, Decimal());
    setzeZahl(rec, M::mar_nst1, r.st1);
    setzeZahl(rec, M::mar_nstueck, r.stueck);
    setzeZahl(rec, M::mar_ngew, r.gewicht);
    // eingaben reads this field back as e.schneiden, so the result of this run is an input of the
    // next.
    setzeZahl(rec, M::mar_nschneiden, r.zeit1);
    setzeZahl(rec, M::mar_nst2, r.st2);
    setzeZahl(rec, M::mar_nzk1, r.weitere);
    db::Cursor& art = artikel();
    // Only the purchase price is held back when the sum does not fit its field; the other figures,
    // the machine row and ergebnis_ still take the new result.
    if (passt(art, A::art_nek, r.summe))
        setzeZahl(art, A::art_nek, r.summe);
    else
        frame::basemsgbox(QStringLiteral("Der Stückpreis %1 ist zu groß für den EK-Preis; der bisherige Preis bleibt.")
                              .arg(r.summe.toString(2)),
                          frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
    maschinenzeile(r);
    ergebnis_ = r;
    return r;
}

// Works on a copy of the inputs. st1 and st2 are replaced because the stored ones belong to the
// record's own quantity. A missing record, bad input and an overflow all give the default Decimal
// without a message.
Decimal Blechteil::preisFuer(const Decimal& menge) const {
    if (!hatDatensatz())
        return Decimal();
    LaserEingaben e = eingaben();
    e.menge = menge;
    e.mengeLeer = false;
    e.st1 = menge;
    e.st2 = Decimal();
    if (!eingabeFehler(e).isEmpty())
        return Decimal();
    try {
        return rechnen(e).summe;
    } catch (const std::overflow_error&) {
        return Decimal();
    }
}

Decimal Blechteil::calculate(const Decimal& faktor) {
    if (!hatDatensatz())
        return Decimal();
    // An empty quantity counts as one piece: 0 with factor 3 costs 3 pieces, 5 with factor 2 costs
    // 10.
    const Decimal menge = mul(menge_.isZero() ? zahl(1) : menge_, faktor);
    LaserEingaben e = eingaben();
    e.menge = menge;
    e.mengeLeer = false;
    e.st1 = menge;
    e.st2 = Decimal();
    // Set only here and not in preisFuer, so the work steps are told the scaled quantity as well.
    e.schrittMenge = menge;
    Decimal summe;
    if (eingabeFehler(e).isEmpty()) {
        try {
            summe = rechnen(e).summe;
        } catch (const std::overflow_error&) {
        }
    }
    // Runs after the scaled sum is fixed, because it rewrites fields that eingaben reads. It also
    // runs when the scaled costing failed silently, and then reports whatever is wrong with the
    // record's own quantity.
    berechnen();
    return summe;
}

// Keeps one set-time row for the machine's work step, updated on each recomputation. Without a
// machine, rows written earlier are left alone.
void Blechteil::maschinenzeile(const LaserErgebnis& r) {
    const qint64 mas = id(satz(), M::mar_nmasid);
    if (mas == 0)
        return;
    db::Database& db = session_.database();
    namespace K = F::maschinen;
    QSqlQuery m = zeile(db, K::kTable, K::mas_nid, mas, {n(K::mas_narbid)});
    const qint64 a = m.isValid() ? m.value(0).toLongLong() : 0;
    // Without a work step the machine has no row of its own; the further steps stay as they are.
    if (a == 0)
        return;
    db::Cursor& z = sollzeit();
    // The grid shares this cursor, so its row is remembered before the search moves it.
    const int merk = z.position();
    const auto gehoert = [this](const db::Cursor& c) {
        return c.value(n(S::sol_nlasid)).toInt() == artnid_ && c.value(n(S::sol_nartid)).toInt() == artnid_;
    };
    // A row already marked as the machine's is preferred, then one of this article with the same
    // work step, which the writes below turn into the machine's row. Only when both searches fail
    // is a row added, so repeated runs do not pile up duplicates. The writes rely on the cursor
    // standing on the row found or added.
    if (!z.locate([&](const db::Cursor& c) { return gehoert(c) && c.value(n(S::sol_nlasarbid)).toInt() == a; }) &&
        !z.locate([&](const db::Cursor& c) { return gehoert(c) && c.value(n(S::sol_narbid)).toInt() == a; }))
        frame::neuer_datensatz(session_, puffer_.sollzeit, n(S::sol_nid), false, n(S::kTable));
    setze(z, S::sol_nartid, db::Value(artnid_));
    setze(z, S::sol_nlasid, db::Value(artnid_));
    setzeZahl(z, S::sol_nstdsatz, zahlFeld(satz(), M::mar_nrk));
    setzeZahl(z, S::sol_nte, r.minutenJeTeil);
    setzeZahl(z, S::sol_ntr, zahlFeld(satz(), M::mar_nrzeit));
    // This value, never zero here, is what makes eingaben skip the row.
    setze(z, S::sol_nlasarbid, db::Value(a));
    setze(z, S::sol_narbid, db::Value(a));
    // The time written above is already per part, hence a quantity of one.
    setzeZahl(z, S::sol_nmenge, Decimal(1));
    namespace W = F::arbeitsschritte;
    if (QSqlQuery w = zeile(db, W::kTable, W::arb_nid, a, {n(W::arb_nferid)}); w.isValid())
        setze(z, S::sol_nferid, db::Value(w.value(0).toLongLong()));
    // A position outside the rows, as when the cursor stood on none, is not restored.
    if (merk >= 0 && merk < z.rowCount())
        z.go(merk);
}

}  // namespace mivo::articles::laser
