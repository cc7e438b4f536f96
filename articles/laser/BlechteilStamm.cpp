// Proposals from the master data: material, machine and its cutting parameters, plate format.
#include "articles/laser/Blechteil.h"

#include "articles/Rechnen.h"
#include "articles/laser/BlechteilZugriff.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::articles::laser {

namespace F = mivo::fields;
namespace M = F::masartikel;
namespace A = F::artikel;
using namespace rechnen;
using namespace zugriff;

// Lists the machines that have cutting parameters for the record's current material, in order of
// machine id. The path runs from the material's artschneid rows through martikel to maschinen, and
// a row marked deleted in any of the three drops out. Without a material the list is empty and no
// query runs.
std::vector<std::pair<qint64, QString>> Blechteil::maschinen() const {
    std::vector<std::pair<qint64, QString>> out;
    const qint64 mat = id(satz(), M::mar_nartid);
    if (mat == 0)
        return out;
    namespace P = F::martikel;
    namespace L = F::artschneid;
    namespace K = F::maschinen;
    db::Database& db = session_.database();
    // DISTINCT matters because a machine can have several martikel rows for the same material;
    // without it materialEintragen could count one machine twice and enter none. sqlText fills the
    // {} names, arg the %1 literal, and the material id is bound.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT k.{}, k.{} FROM {} k JOIN {} p ON p.{} = k.{} JOIN {} l ON l.{} = p.{} "
                                      u"WHERE l.{} = ? AND k.row_deleted = %1 AND p.row_deleted = %1 AND l.row_deleted = %1 "
                                      u"ORDER BY k.{}",
                                      K::mas_nid, K::mas_cbez, K::kTable, P::kTable, P::ma2_nmasid, K::mas_nid, L::kTable,
                                      L::asc_nma2id, P::ma2_nid, L::asc_nartid, K::mas_nid)
                              .arg(db.falseLiteral()),
                          {mat});
    while (q.next())
        out.emplace_back(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    return out;
}

// Makes an article the material of the record and proposes what follows from it: price, plate size
// and, where the choice is clear, the machine. An id with no live article row gives price zero and
// leaves art_cmat and the plate size as they are.
void Blechteil::materialEintragen(qint64 material) {
    db::Database& db = session_.database();
    db::Cursor& rec = satz();
    setze(rec, M::mar_nartid, db::Value(material));
    Decimal preis;
    QSqlQuery m = zeile(db, A::kTable, A::art_nid, material,
                        {n(A::art_nek), n(A::art_ckbez), n(A::art_nhoch), n(A::art_nbreit), n(A::art_nbhoch), n(A::art_nbbreit)});
    if (m.isValid()) {
        preis = dez(m.value(0));
        setze(artikel(), A::art_cmat, db::Value(m.value(1).toString().trimmed()));
    }
    // The proposal is noted before the supplier row is read. With art_nek 1.20 and a supplier
    // price of 1.05 the field ends up at 1.05 while the noted proposal is 1.20.
    vorschlagen(M::mar_npreis, preis);
    namespace L = F::artlief;
    // Only supplier rows with arl_lkz set and a price other than zero count, and the one with the
    // lowest arl_nid wins. If there is none, art_nek stays the price.
    QSqlQuery l = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %2 AND {} <> 0 AND row_deleted = %1 ORDER BY {}",
                                      L::arl_npreis, L::kTable, L::arl_nartid, L::arl_lkz, L::arl_npreis, L::arl_nid)
                              .arg(db.falseLiteral(), db.trueLiteral()),
                          {material});
    if (l.next())
        preis = dez(l.value(0));
    setzeZahl(rec, M::mar_npreis, preis);
    // Machine and speeds depend on the material, so the values of the previous one are cleared
    // before a new machine is looked for.
    for (const char* f : {M::mar_nmasid, M::mar_ngeschw1, M::mar_ngeschw2, M::mar_nvt2})
        setzeZahl(rec, f, Decimal());
    // A chosen plate format keeps its size. Otherwise art_nbhoch alone decides which pair is
    // taken, so height and width come from the same pair: with nbhoch 0, nhoch 1500 and nbreit
    // 3000 the plate is 1500 by 3000; with nbhoch 1000 and nbbreit 2000 it is 1000 by 2000.
    if (id(rec, M::mar_npltid) == 0 && m.isValid()) {
        const Decimal bhoch = dez(m.value(4));
        setzeZahl(rec, M::mar_nplatteh, bhoch.isZero() ? dez(m.value(2)) : bhoch);
        setzeZahl(rec, M::mar_nplatteb, bhoch.isZero() ? dez(m.value(3)) : dez(m.value(5)));
    }
    // maschinen() reads the material from the record, so mar_nartid must be set by now. With none
    // or several machines the field stays empty and the choice is left open.
    const auto liste = maschinen();
    if (liste.size() == 1) {
        setze(rec, M::mar_nmasid, db::Value(liste.front().first));
        maschineEintragen(liste.front().first);
    }
}

// Enters a machine with its cost rates, then the cutting parameters for the pair of machine and
// material, then the gas price. A material other than 0 replaces the record's. If the machine has
// no live row, the record stays untouched.
void Blechteil::maschineEintragen(qint64 maschine, qint64 material) {
    namespace K = F::maschinen;
    db::Database& db = session_.database();
    QSqlQuery m = zeile(db, K::kTable, K::mas_nid, maschine,
                        {n(K::mas_nrkosten), n(K::mas_nprkosten), n(K::mas_nanstech), n(K::mas_nanpuls), n(K::mas_nrzeit),
                         n(K::mas_nartid)});
    if (!m.isValid())
        return;
    db::Cursor& rec = satz();
    // Has to come before the parameter query below, which takes the material from the record.
    if (material != 0)
        setze(rec, M::mar_nartid, db::Value(material));
    setze(rec, M::mar_nmasid, db::Value(maschine));
    // The order must match the first five columns of the query above, because the loop pairs them
    // by index; column 5 is the gas article.
    const char* felder[] = {M::mar_nrk, M::mar_npk, M::mar_nanstech2, M::mar_nanpuls2, M::mar_nrzeit};
    for (int i = 0; i < 5; ++i) {
        setzeZahl(rec, felder[i], dez(m.value(i)));
        // The proposal is read back from the field, so it equals what was stored after rounding to
        // the field's decimals. stundensatzVerlassen compares for exact equality and depends on
        // such matches.
        vorschlagen(felder[i], feld(felder[i]));
    }
    setzeZahl(rec, M::mar_nvt2, Decimal());
    namespace P = F::martikel;
    namespace L = F::artschneid;
    QSqlQuery p = db.exec(db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{} FROM {} p JOIN {} l ON l.{} = p.{} "
                                      u"WHERE p.{} = ? AND l.{} = ? AND p.row_deleted = %1 AND l.row_deleted = %1 ORDER BY p.{}",
                                      P::ma2_nstdsatz, P::ma2_ngeschw1, P::ma2_ngeschw2, P::ma2_nanstech, P::ma2_nanpuls,
                                      P::kTable, L::kTable, L::asc_nma2id, P::ma2_nid, P::ma2_nmasid, L::asc_nartid, P::ma2_nid)
                              .arg(db.falseLiteral()),
                          {maschine, id(rec, M::mar_nartid)});
    // With several parameter rows for the pair, the one with the lowest ma2_nid is used. The names
    // in werte follow the column order of the query.
    if (p.next()) {
        const char* werte[] = {M::mar_nstdsatz, M::mar_ngeschw1, M::mar_ngeschw2, M::mar_nanstech, M::mar_nanpuls};
        for (int i = 0; i < 5; ++i) {
            setzeZahl(rec, werte[i], dez(p.value(i)));
            vorschlagen(werte[i], feld(werte[i]));
        }
    } else {
        // Without an assignment the machine and its cost rates stay entered; the user is told and
        // the five parameter fields are not written here.
        frame::basemsgbox(QStringLiteral("Maschine ist diesem Artikel nicht zugeordnet"),
                          frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Keine Zuordnung"));
    }
    if (const qint64 gas = m.value(5).toLongLong(); gas != 0) {
        if (QSqlQuery g = zeile(db, A::kTable, A::art_nid, gas, {n(A::art_nek)}); g.isValid()) {
            setzeZahl(rec, M::mar_ngaspreis, dez(g.value(0)));
            vorschlagen(M::mar_ngaspreis, feld(M::mar_ngaspreis));
        }
    }
}

// Finds the material article from thickness, surface and grade and enters it. If one of the three
// is missing there is no search and no message; in that case, and when nothing matches, material 0
// is entered, which also clears price, machine and speeds.
void Blechteil::refreshmaterial() {
    db::Cursor& rec = satz();
    const Decimal dick = zahlFeld(rec, M::mar_ndick);
    const qint64 obf = id(rec, M::mar_nobfid), wer = id(rec, M::mar_nwerid);
    db::Database& db = session_.database();
    QString werkstoff;
    if (wer != 0)
        if (QSqlQuery w = zeile(db, F::werkstoff::kTable, F::werkstoff::wer_nid, wer, {n(F::werkstoff::wer_cbez)}); w.isValid())
            werkstoff = w.value(0).toString().trimmed();
    qint64 material = 0;
    if (!dick.isZero() && obf != 0 && !werkstoff.isEmpty()) {
        // The grade text compares whole, trailing blanks aside (the field is padded).
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = %1 ORDER BY {}",
                                          A::art_nid, A::art_cwerks, A::art_ndick, A::kTable, A::art_nobfid, A::art_nid)
                                  .arg(db.falseLiteral()),
                              {obf});
        // Thickness and grade are compared here, the surface already in the query. The rows come
        // in order of art_nid, so the lowest matching id wins and the loop ends there.
        while (q.next() && material == 0)
            if (dez(q.value(2)) == dick && q.value(1).toString().trimmed() == werkstoff)
                material = q.value(0).toLongLong();
        if (material == 0)
            frame::basemsgbox(QStringLiteral("Es wurde kein Artikel mit den Eigenschaften gefunden!"),
                              frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
    }
    setze(rec, M::mar_nartid, db::Value(material));
    materialEintragen(material);
}

// Stores the plate format and copies its size. An unknown format id is stored all the same, with
// the old size kept; the two counts are reset in either case.
void Blechteil::platteAusFormat(qint64 pltid) {
    namespace P = F::plattenformat;
    db::Cursor& rec = satz();
    setze(rec, M::mar_npltid, db::Value(pltid));
    if (QSqlQuery q = zeile(session_.database(), P::kTable, P::plt_nid, pltid, {n(P::plt_nb), n(P::plt_nh)}); q.isValid()) {
        setzeZahl(rec, M::mar_nplatteb, dez(q.value(0)));
        setzeZahl(rec, M::mar_nplatteh, dez(q.value(1)));
    }
    setzeZahl(rec, M::mar_nstueck, Decimal());
    setzeZahl(rec, M::mar_nst2, Decimal());
}

void Blechteil::formatWaehlen(qint64 pltid) { platteAusFormat(pltid); }

// Enters all proposals afresh, and the order counts. The material step clears the machine and sets
// it again only if exactly one fits, so the id read at the end is that result and not the machine
// chosen before. The plate format id survives the material step.
void Blechteil::standardwerte() {
    db::Cursor& rec = satz();
    setzeZahl(rec, M::mar_nstueck, Decimal());
    materialEintragen(id(rec, M::mar_nartid));
    if (const qint64 plt = id(rec, M::mar_npltid); plt != 0)
        platteAusFormat(plt);
    if (const qint64 mas = id(rec, M::mar_nmasid); mas != 0)
        maschineEintragen(mas);
}

// Carries a changed hourly rate over to the fields that still follow the proposed one, and leaves
// values that differ from it alone. Without a noted proposal only the rate itself is set.
void Blechteil::stundensatzVerlassen(const Decimal& neu) {
    const std::optional<Decimal> alt = vorschlag(M::mar_nstdsatz);
    setFeld(M::mar_nstdsatz, neu);
    if (!alt)
        return;
    if (feld(M::mar_nrk) == *alt)
        setFeld(M::mar_nrk, neu);
    // These fields hold a sixtieth of the rate. With a proposal of 120, a value of 2 matches
    // because 2 times 60 is 120; a new rate of 90 turns it into 1.5.
    for (const char* f : {M::mar_nanstech2, M::mar_nanpuls2})
        if (mul(feld(f), zahl(60)) == *alt)
            setFeld(f, div(neu, zahl(60)));
}

// Takes the discount of a customer into the record; true means the field was set. Customer 0, an
// address without a live discount row and a value out of range all leave the field unchanged. 0
// and 99.99 are accepted, 100 and -1 are refused.
bool Blechteil::kundeSkonto(qint64 adrid) {
    if (adrid == 0)
        return false;
    namespace Ad = F::adresse;
    namespace K = F::skonto;
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT s.{} FROM {} a JOIN {} s ON s.{} = a.{} WHERE a.{} = ? "
                                      u"AND a.row_deleted = %1 AND s.row_deleted = %1",
                                      K::sko_nsko1, Ad::kTable, K::kTable, K::sko_nid, Ad::adr_nskoid1, Ad::adr_nid)
                              .arg(db.falseLiteral()),
                          {adrid});
    if (!q.next())
        return false;
    const Decimal skonto = dez(q.value(0));
    // Such a discount would make every later recomputation refuse; the old one stays.
    if (skonto >= zahl(100) || skonto.sign() < 0) {
        frame::basemsgbox(QStringLiteral("Skonto muss unter 100 % liegen"), frame::ButtonsOk | frame::IconExclamation,
                          QStringLiteral("mivo"));
        return false;
    }
    setFeld(M::mar_nskonto, skonto);
    return true;
}

}  // namespace mivo::articles::laser
