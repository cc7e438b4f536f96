/*
 * Computes an article's cost and price from its buffered bill of material and set times, and
 * carries edited surcharges and hourly rates back into those buffers. aufrollen() does the main
 * work: material lines are recomputed, valued, grouped and summed, then labour, freight and the
 * article's surcharges are added. Its result is held in ergebnis_ and shown on the attached page.
 * changefaktoren() and changelohn() depend on such a result, and neuberechnen() then runs the
 * costing afresh. Changes go to the session's buffers only; the SQL issued here just reads.
 */
#include "articles/KalkRefresh.h"

#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <map>
#include <utility>

namespace mivo::articles {

namespace F = mivo::fields;
using namespace rechnen;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

// Text that does not parse as a number counts as 0, so an unreadable database value adds nothing
// to a sum.
Decimal dezimal(const QVariant& v) {
    const auto d = Decimal::parse(v.toString().trimmed());
    return d ? *d : Decimal();
}

// A field the layout lacks reads as 0 instead of failing, so the caller can't tell a missing
// column from a stored zero.
Decimal feld(const db::Cursor& c, int row, const char* field) {
    const int i = c.fieldIndex(n(field));
    return i < 0 ? Decimal() : c.value(row, i).toDecimal();
}
qint64 idFeld(const db::Cursor& c, int row, const char* field) {
    const int i = c.fieldIndex(n(field));
    return i < 0 ? 0 : c.value(row, i).toInt();
}
// A field's place looked up once for a loop over many rows; -1 when the layout lacks it.
struct Spalte {
    // Holds for the cursor it was built from; using it with a cursor of another layout would read
    // the wrong column.
    int i;
    Spalte(const db::Cursor& c, const char* field) : i(c.fieldIndex(n(field))) {}
    // Read in place: a copy of the value per line and field would cost more than the arithmetic.
    Decimal dezimal(const db::Cursor& c, int row) const { return i < 0 ? Decimal() : wert(c, row).toDecimal(); }
    qint64 id(const db::Cursor& c, int row) const { return i < 0 ? 0 : wert(c, row).toInt(); }
    QString text(const db::Cursor& c, int row) const { return i < 0 ? QString() : wert(c, row).toString().trimmed(); }
    // Needs i >= 0: cast to size_t, -1 would become a huge index. The three readers above check
    // this first.
    const db::Value& wert(const db::Cursor& c, int row) const { return c.rowAt(row).values.at(std::size_t(i)); }
};

// A missing buffer is a programming error and throws std::logic_error. The handlers in the methods
// below catch DienstFehlt only, so this one passes through to their caller.
db::Cursor& puffer(db::DataSession& s, const QString& alias) {
    db::Cursor* c = s.cursor(alias);
    if (!c)
        throw std::logic_error(("Kalkulation: Puffer fehlt: " + alias).toStdString());
    return *c;
}

// Where a line is grouped: its cost type, or without any cost type the folder its component
// is filed in as an article; "sonstiges" (0) otherwise.
class Gruppen {
public:
    // Reads all cost types once. Only when the table holds none does grouping switch to folders,
    // and this choice then holds for the whole object.
    explicit Gruppen(db::Database& db) : db_(db) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1", F::stugrp::grp_nid,
                                          F::stugrp::grp_cbez, F::stugrp::kTable)
                                  .arg(db.falseLiteral()));
        const db::Row row(q);
        while (q.next())
            namen_.insert(row.id(F::stugrp::grp_nid), row.text(F::stugrp::grp_cbez).trimmed());
        ordner_ = namen_.isEmpty();
    }
    bool ordner() const { return ordner_; }
    // Gives the group's key and caption. With cost types present, an unknown or empty grpid falls
    // to "sonstiges" and the component isn't looked at, even if it is filed in a folder.
    std::pair<qint64, QString> von(qint64 grpid, qint64 uartid) {
        if (!ordner_) {
            const auto it = namen_.constFind(grpid);
            return it == namen_.constEnd() ? sonstiges() : std::pair{grpid, it.value()};
        }
        if (uartid == 0)
            return sonstiges();
        // Folder lookups cost a query each, so the answer is remembered per component, "sonstiges"
        // included; a component used on 20 lines is queried once.
        if (const auto it = ordnerJeArtikel_.constFind(uartid); it != ordnerJeArtikel_.constEnd())
            return it.value();
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT k.{}, k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND z.{} = 2 "
                                           u"AND z.row_deleted = %1 AND k.row_deleted = %1 ORDER BY z.{}",
                                           F::kategorien::kat_nid, F::kategorien::kat_ctext, F::katzuordnung::kTable,
                                           F::kategorien::kTable, F::kategorien::kat_nid, F::katzuordnung::akt_nkatid,
                                           F::katzuordnung::akt_nzuord, F::katzuordnung::akt_nstatus,
                                           F::katzuordnung::akt_nid)
                                   .arg(db_.falseLiteral()),
                               {uartid});
        const db::Row row(q);
        // A component can be filed in several folders; the ORDER BY on the filing's key makes the
        // earliest one win, so the group doesn't vary from run to run.
        const auto g = q.next() ? std::pair{row.id(F::kategorien::kat_nid), row.text(F::kategorien::kat_ctext).trimmed()} : sonstiges();
        ordnerJeArtikel_.insert(uartid, g);
        return g;
    }

private:
    static std::pair<qint64, QString> sonstiges() { return {0, QStringLiteral("sonstiges")}; }
    db::Database& db_;
    QHash<qint64, QString> namen_;
    QHash<qint64, std::pair<qint64, QString>> ordnerJeArtikel_;
    bool ordner_ = false;
};

// The freight of the purchase documents the lines are linked to, each document once.
Decimal fracht(db::Database& db, const std::vector<qint64>& bdtIds) {
    // Without this return the query would end in an empty IN () list, which is not valid standard
    // SQL.
    if (bdtIds.empty())
        return Decimal();
    QStringList marks;
    QVariantList params;
    for (qint64 id : bdtIds) {
        marks << QStringLiteral("?");
        params << id;
    }
    // The inner select turns line ids into document ids, and IN tests each document once: three
    // lines linked to one document with a freight of 30 add 30, not 90.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE row_deleted = %1 AND {} IN (SELECT {} FROM {} WHERE "
                                      u"row_deleted = %1 AND {} IN (%2))",
                                      F::bestell::bes_nfracht, F::bestell::kTable, F::bestell::bes_nid,
                                      F::bestelldetails::bdt_nbesid, F::bestelldetails::kTable,
                                      F::bestelldetails::bdt_nid)
                              .arg(db.falseLiteral(), marks.join(QStringLiteral(", "))),
                          params);
    Decimal sum;
    while (q.next())
        sum = add(sum, dezimal(q.value(0)));
    return sum;
}

// The short texts of the components, read in blocks.
QHash<qint64, QString> kurztexte(db::Database& db, const std::vector<qint64>& ids) {
    QHash<qint64, QString> out;
    constexpr std::size_t kBlock = 500;
    // Keeps the number of bound values per statement at 500 or below: 1200 ids are read as 500,
    // 500 and 200. No ids means no query.
    for (std::size_t from = 0; from < ids.size(); from += kBlock) {
        QStringList marks;
        QVariantList params;
        for (std::size_t i = from; i < std::min(ids.size(), from + kBlock); ++i) {
            marks << QStringLiteral("?");
            params << ids[i];
        }
        // Deleted articles are not filtered out here, so a line whose component has since been
        // deleted still gets its short text.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%1)", F::artikel::art_nid, F::artikel::art_ckbez,
                                          F::artikel::kTable, F::artikel::art_nid)
                                  .arg(marks.join(QStringLiteral(", "))),
                              params);
        const db::Row row(q);
        while (q.next())
            out.insert(row.id(F::artikel::art_nid), row.text(F::artikel::art_ckbez).trimmed());
    }
    return out;
}

void melden(const DienstFehlt& e) { frame::basemsgbox(e.text(), frame::ButtonsOk | frame::IconExclamation); }

}  // namespace

KostenKalkulation::KostenKalkulation(db::DataSession& session, qint64 artnid, KalkPuffer puffer)
    : session_(session), artnid_(artnid), puffer_(std::move(puffer)) {}

db::Cursor& KostenKalkulation::artikel() const { return puffer(session_, puffer_.artikel); }

// Searched anew on each call, as the article's row number in the buffer isn't kept. An article
// that isn't buffered throws std::logic_error instead of returning -1.
int KostenKalkulation::artikelZeile() const {
    const db::Cursor& c = artikel();
    const int key = c.fieldIndex(n(F::artikel::art_nid));
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.value(r, key).toInt() == artnid_)
            return r;
    throw std::logic_error("Kalkulation: der Artikel steht nicht im Puffer");
}

Decimal KostenKalkulation::artFeld(const char* field) const { return feld(artikel(), artikelZeile(), field); }

// Recomputes with the article's own quantity as the lot size and returns the calculated price per
// piece for that lot. Without a page nothing is computed and the result is empty; a missing
// routine is reported to the user and also gives an empty result. lstatus asks for one material
// row per line instead of grouped rows.
std::optional<Decimal> KostenKalkulation::kalkrefresh(bool lstatus, bool lStaffelpreis) {
    if (frame::gettestsetting(QStringLiteral("Änderungen an KalkRefresh")).trimmed() == u"1")
        lStaffelpreis = false;
    if (!seite_)
        return std::nullopt;
    try {
        return aufrollen(lstatus, lStaffelpreis, artFeld(F::artikel::art_nmenge));
    } catch (const DienstFehlt& e) {
        melden(e);
        return std::nullopt;
    }
}

// Throws DienstFehlt for a missing routine and leaves reporting it to the caller. losgroesse
// affects only the lot figures; herstellkosten and kalkpreis are computed without it.
std::optional<Decimal> KostenKalkulation::aufrollen(bool lstatus, bool lStaffelpreis, const Decimal& losgroesse) {
    const KalkDienste& d = kalkDienste();
    // Every routine is checked before the first one runs, so a missing one changes nothing.
    const auto& matKalkulieren = dienst(d.matKalkulieren, "mat_kalkulieren");
    const auto& zeitKalkulieren = dienst(d.zeitKalkulieren, "zeit_kalkulieren");
    const auto& kalkzuschlaege = dienst(d.kalkzuschlaege, "kalkzuschläge");
    db::Database& db = session_.database();
    namespace A = F::artikel;
    namespace S = F::stueckliste;

    KalkMasse masse{artFeld(A::art_nbreit), artFeld(A::art_nhoch), artFeld(A::art_ntief),
                    {artFeld(A::art_nparam1), artFeld(A::art_nparam2), artFeld(A::art_nparam3), artFeld(A::art_nparam4),
                     artFeld(A::art_nparam5), artFeld(A::art_nparam6)}};
    // Must run before the lines are read: it rewrites their price, quantity and weight in the
    // buffer, and everything below values the lines from there. The 0 stands for all lines.
    matKalkulieren(session_, MatKalkAufruf{artnid_, 0, true, masse, puffer_.stueckliste});

    KalkErgebnis e;
    e.details = lstatus;
    e.losPanel = idFeld(artikel(), artikelZeile(), A::art_nadtid) == 0;
    Gruppen gruppen(db);
    ordnerGruppen_ = gruppen.ordner();
    // Filled again in the loop below; changefaktoren() uses it to find the lines behind a folder
    // row, so entries of an earlier run must not survive.
    gruppeJeZeile_.clear();

    // Lines and their values (top-level lines of the article, as buffered).
    const db::Cursor& lines = puffer(session_, puffer_.stueckliste);
    std::vector<qint64> bdtIds;
    const Spalte nartid(lines, S::stu_nartid), nstuid2(lines, S::stu_nstuid2), nid(lines, S::stu_nid),
        nuartid(lines, S::stu_nuartid), ngrpid(lines, S::stu_ngrpid), cartbez(lines, S::stu_cartbez),
        nmenge(lines, S::stu_nmenge), nkalk1(lines, S::stu_nkalk1), npreis(lines, S::stu_npreis),
        nkalk4(lines, S::stu_nkalk4), nbfaktor(lines, S::stu_nbfaktor), nbeschichtung(lines, S::stu_nbeschichtung),
        ngew2(lines, S::stu_ngew2), ngew(lines, S::stu_ngew), nkalk2(lines, S::stu_nkalk2), nbdtid(lines, S::stu_nbdtid);
    for (int r = 0; r < lines.rowCount(); ++r) {
        if (!lines.isVisible(r) || nartid.id(lines, r) != artnid_ || nstuid2.id(lines, r) > 0)
            continue;
        BerichtZeile z;
        z.stuNid = nid.id(lines, r);
        z.uartid = nuartid.id(lines, r);
        std::tie(z.grpId, z.gruppe) = gruppen.von(ngrpid.id(lines, r), z.uartid);
        gruppeJeZeile_.insert(z.stuNid, z.grpId);
        z.cartbez = cartbez.text(lines, r);
        z.menge = nmenge.dezimal(lines, r);
        z.kalk1 = nkalk1.dezimal(lines, r);
        // nkalk4 is a percentage on the purchase price and kalk1 a factor on top. With price 10,
        // nkalk4 5, quantity 3 and kalk1 1.2, p is 10.50, ekpreis 31.50 and vkpreis 3 × 12.60 =
        // 37.80. The unit price is rounded before it is multiplied by the quantity, so the line
        // total matches the unit price shown.
        const Decimal p = runden(mul(npreis.dezimal(lines, r), add(zahl(1), div(nkalk4.dezimal(lines, r), zahl(100)))), 2);
        z.preis = p;
        z.ekpreis = mul(z.menge, p);
        z.vkpreis = mul(z.menge, runden(mul(p, z.kalk1), 2));
        z.beschichtung = runden(mul(mul(nbfaktor.dezimal(lines, r), nbeschichtung.dezimal(lines, r)), z.menge), 2);
        const Decimal gew2 = ngew2.dezimal(lines, r);
        // ngew2 takes precedence when it is above 0; otherwise ngew is used.
        z.gewicht = runden(mul(gew2 > Decimal() ? gew2 : ngew.dezimal(lines, r), z.menge), 3);
        z.gewpreis = runden(mul(z.gewicht, nkalk2.dezimal(lines, r)), 2);
        z.lohnkosten = sub(z.gewpreis, z.vkpreis);
        if (const qint64 bdt = nbdtid.id(lines, r); bdt != 0)
            bdtIds.push_back(bdt);
        e.bericht.push_back(std::move(z));
    }
    std::vector<qint64> komponenten;
    for (const BerichtZeile& z : e.bericht)
        if (z.uartid != 0 && std::find(komponenten.begin(), komponenten.end(), z.uartid) == komponenten.end())
            komponenten.push_back(z.uartid);
    const QHash<qint64, QString> texte = kurztexte(db, komponenten);
    for (BerichtZeile& z : e.bericht)
        z.artCkbez = texte.value(z.uartid);
    // By cost type, lines of one type in their buffer order: the order is sorted, not the wide
    // report rows themselves.
    {
        std::vector<std::size_t> folge(e.bericht.size());
        for (std::size_t i = 0; i < folge.size(); ++i)
            folge[i] = i;
        std::stable_sort(folge.begin(), folge.end(),
                         [&](std::size_t a, std::size_t b) { return e.bericht[a].grpId < e.bericht[b].grpId; });
        std::vector<BerichtZeile> sortiert;
        sortiert.reserve(folge.size());
        // The rows are moved only after sorting has ended, because the comparison reads grpId from
        // e.bericht.
        for (std::size_t i : folge)
            sortiert.push_back(std::move(e.bericht[i]));
        e.bericht = std::move(sortiert);
    }
    const Decimal frachtkosten = fracht(db, bdtIds);

    // The material list.
    if (lstatus) {
        for (const BerichtZeile& z : e.bericht) {
            // Turns the factor into a percentage: 1.25 becomes 25.00.
            const Decimal zuschlag = runden(mul(sub(z.kalk1, zahl(1)), zahl(100)), 2);
            e.artgrp.push_back({z.cartbez.isEmpty() ? z.artCkbez.left(100) : z.cartbez, z.ekpreis, zuschlag, z.vkpreis,
                                z.gewicht, z.beschichtung, z.lohnkosten, z.gewpreis, zuschlag, z.grpId});
        }
    } else {
        // Keyed by group and factor, so one group with factors 1.2 and 1.3 gives two rows of 20
        // and 30 percent. Each row then has a single surcharge, which changefaktoren() needs to
        // match it to its lines. The map also delivers the rows ordered by group, then factor.
        std::map<std::pair<qint64, Decimal>, MaterialZeile> rows;
        for (const BerichtZeile& z : e.bericht) {
            MaterialZeile& m = rows[{z.grpId, z.kalk1}];
            m.name = z.gruppe;
            m.katNid = z.grpId;
            // zuschlagalt starts equal to zuschlag; a later difference between the two is how an
            // edit on the page is recognised.
            m.zuschlag = m.zuschlagalt = runden(mul(sub(z.kalk1, zahl(1)), zahl(100)), 2);
            m.ekpreis = add(m.ekpreis, z.ekpreis);
            m.vkpreis = add(m.vkpreis, z.vkpreis);
            m.gewicht = add(m.gewicht, z.gewicht);
            m.beschichtung = add(m.beschichtung, z.beschichtung);
            m.lohnkosten = add(m.lohnkosten, z.lohnkosten);
            m.gewpreis = add(m.gewpreis, z.gewpreis);
        }
        for (auto& [key, m] : rows)
            e.artgrp.push_back(std::move(m));
    }
    // With this setting the price of the article's own flagged supplier entry joins the list as a
    // further row, without a surcharge. It has to be added before the totals below, which are
    // summed from artgrp and not from the report lines. Of several flagged entries, the one with
    // the lowest key is taken.
    if (frame::getglobsetting(QStringLiteral("preisstckl"), QStringLiteral("0")).trimmed() == u"1") {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, l.{} FROM {} l LEFT JOIN {} a ON a.{} = l.{} AND a.row_deleted = %1 "
                                          u"WHERE l.{} = ? AND l.{} = %2 AND l.row_deleted = %1 ORDER BY l.{}",
                                          F::adresse::adr_cmatch, F::artlief::arl_npreis, F::artlief::kTable,
                                          F::adresse::kTable, F::adresse::adr_nid, F::artlief::arl_nadrid,
                                          F::artlief::arl_nartid, F::artlief::arl_lkz, F::artlief::arl_nid)
                                  .arg(db.falseLiteral(), db.trueLiteral()),
                              {artnid_});
        const db::Row row(q);
        if (q.next()) {
            MaterialZeile m;
            m.name = row.text(F::adresse::adr_cmatch).trimmed();
            m.ekpreis = m.vkpreis = dezimal(row.value(F::artlief::arl_npreis));
            e.artgrp.push_back(m);
        }
    }
    for (const MaterialZeile& m : e.artgrp) {
        e.ekSumme = add(e.ekSumme, m.ekpreis);
        e.gewichtSumme = add(e.gewichtSumme, m.gewicht);
        e.vkSumme = add(e.vkSumme, m.vkpreis);
        e.gewpreisSumme = add(e.gewpreisSumme, m.gewpreis);
        e.lohnGewSumme = add(e.lohnGewSumme, m.lohnkosten);
        e.beschichtSumme = add(e.beschichtSumme, m.beschichtung);
    }

    // Labour.
    e.stunden = frame::getsetting(QStringLiteral("minstd"), QStringLiteral("1")).toString().trimmed() == u"2";
    // The list is grouped per production stage unless details are wanted, the same split as for
    // the material rows.
    ZeitKalkAufruf zeit{artnid_, masse, zahl(1), nmenge_, false, !lstatus, e.stunden, puffer_.sollzeit};
    ZeitErgebnis lohn = zeitKalkulieren(session_, zeit);
    if (lStaffelpreis) {
        zeit.laserzeiten = true;
        ZeitErgebnis mitLaser = zeitKalkulieren(session_, zeit);
        // Moves the laser labour out of the material total so that it isn't counted twice. With
        // wages of 40, or 55 including laser, and material of 100, the material falls to 85 and
        // the sum stays 140.
        e.vkSumme = sub(e.vkSumme, sub(mitLaser.lohn, lohn.lohn));
        lohn = std::move(mitLaser);
    }
    e.lohn = runden(lohn.lohn, 2);
    // For a lot size of 1 or less both lot figures are simply the labour computed above.
    e.losLohnStueck = e.losLohnGesamt = e.lohn;
    if (losgroesse > zahl(1)) {
        Decimal stueck, los;
        for (const LohnZeit& t : lohn.lohnzeit) {
            // A set time with a larger lot of its own keeps it. For count 2, elohn1 3, elohn2 20
            // and a lot of 10, the piece costs 6 + 20 / 10 = 8 and the lot 60 + 20 = 80; an own
            // lot of 40 would spread the 20 over 40 pieces.
            const Decimal nLos = std::max(t.losgroesse, losgroesse);
            stueck = add(stueck, add(mul(t.anzahl, t.elohn1), div(t.elohn2, nLos)));
            los = add(los, add(mul(mul(t.anzahl, t.elohn1), nLos), t.elohn2));
        }
        e.losLohnStueck = runden(stueck, 2);
        e.losLohnGesamt = runden(los, 2);
    }
    for (LohnZeile z : lohn.liste) {
        // The rate as computed is the starting point that changelohn() compares an edited rate
        // with.
        z.satzalt = z.satz;
        e.lohntmp.push_back(std::move(z));
    }
    // Both times come in minutes: 90 and 30 give 2.00 hours, whatever unit the labour list uses.
    e.summeStd = runden(div(add(lohn.sumZeitTe, lohn.sumZeitTr), zahl(60)), 2);

    // Manufacturing cost and calculated prices.
    const Decimal m = losgroesse.isZero() ? zahl(1) : losgroesse;
    // Counts per piece, and so is multiplied by the lot size m for the whole lot. With material
    // 30, labour 8 per piece and 80 per lot, a lot of 10 costs 38 per piece and 380 in total.
    const Decimal material = add(add(e.vkSumme, e.beschichtSumme), frachtkosten);
    e.losKostenStueck = runden(add(e.losLohnStueck, material), 2);
    e.losKostenGesamt = runden(add(e.losLohnGesamt, mul(material, m)), 2);
    e.herstellkosten = runden(add(lohn.lohn, material), 2);
    e.gewichtskosten = add(e.gewpreisSumme, e.beschichtSumme);
    e.fracht = frachtkosten;
    // Surcharges are worked out twice, on the manufacturing cost and on the lot's cost per piece.
    // Only the first run's six amounts are kept; the second supplies just the lot price.
    const KalkZuschlaege z = kalkzuschlaege(session_, artnid_, e.herstellkosten);
    e.kalkpreis = z.betrag;
    e.zuschlaege = z.p;
    e.losKalkpreis = kalkzuschlaege(session_, artnid_, e.losKostenStueck).betrag;

    db::Cursor& art = artikel();
    const int row = artikelZeile();
    // Only an article with art_lvk set takes the calculated price as its sales price, and an equal
    // price is not written again. The value written is kalkpreis, not the lot price that is
    // returned.
    if (art.value(row, art.fieldIndex(n(A::art_lvk))).toBool() && feld(art, row, A::art_nvk) != e.kalkpreis)
        art.setValue(row, art.fieldIndex(n(A::art_nvk)), db::Value::numeric(e.kalkpreis, 2));

    // From here on the result lives in ergebnis_; e has been moved from and must not be read.
    // offen_ opens the way for changefaktoren() and changelohn().
    ergebnis_ = std::move(e);
    offen_ = true;
    if (seite_)
        seite_->anzeigen(ergebnis_);
    return ergebnis_.losKalkpreis;
}

// Gives the price per piece for another quantity. Zero is returned for a quantity of 0, for a
// missing routine and, outside the laser kinds, when no page is attached.
Decimal KostenKalkulation::neukalk(const Decimal& nmenge, int, bool lStaffelpreis) {
    if (nmenge.isZero())
        return Decimal();
    try {
        // Kinds 3 and 5 are priced by the laser routine alone. They need no page and leave
        // ergebnis_ as it was.
        const int kind = int(idFeld(artikel(), artikelZeile(), F::artikel::art_nfert));
        if (kind == 3 || kind == 5)
            return dienst(kalkDienste().laserPreis, "Laserkalkulation")(session_, artnid_, nmenge);
        if (frame::gettestsetting(QStringLiteral("Änderungen an KalkRefresh")).trimmed() == u"1")
            lStaffelpreis = false;
        if (!seite_)
            return Decimal();
        // The quantity goes in as the lot size of this computation; the article keeps its own.
        return aufrollen(false, lStaffelpreis, nmenge).value_or(Decimal());
    } catch (const DienstFehlt& e) {
        melden(e);
        return Decimal();
    }
}

// Sets kalkchanged once: a value other than 0 is kept. It applies only to articles of kind 4 with
// art_nadtid set and needs an attached page. A failed recalculation leaves the field at 0, so the
// next call tries again.
void KostenKalkulation::getoldkalk() {
    if (!kalkchanged.isZero())
        return;
    if (idFeld(artikel(), artikelZeile(), F::artikel::art_nfert) != 4 ||
        idFeld(artikel(), artikelZeile(), F::artikel::art_nadtid) == 0 || !seite_)
        return;
    if (!kalkrefresh())
        return;
    const bool los = ergebnis_.losPanel && !artFeld(F::artikel::art_nmenge).isZero();
    const Decimal preis = los ? ergebnis_.losKalkpreis : ergebnis_.kalkpreis;
    Decimal vpe = artFeld(F::artikel::art_nvpe);
    if (vpe.isZero())
        vpe = zahl(1);
    // The price is spread over art_nvpe: 50 with 100 gives 0.5. A stored 0 was replaced by 1
    // above, and a division without a result counts as 0.
    const auto geteilt = Decimal::div(preis, vpe);
    kalkchanged = geteilt ? *geteilt : Decimal();
}

// Determines a new sales price and writes it to the article's buffer, asking the user first unless
// flags or settings make that unnecessary.
void KostenKalkulation::vkpreis() {
    namespace A = F::artikel;
    db::Cursor& art = artikel();
    const int row = artikelZeile();
    const bool lvk = art.value(row, art.fieldIndex(n(A::art_lvk))).toBool();
    const bool lvk2 = art.value(row, art.fieldIndex(n(A::art_lvk2))).toBool();
    Decimal neu;
    if (lvk2) {
        Decimal vpe = artFeld(A::art_nvpe);
        if (vpe.isZero())
            vpe = zahl(1);
        // The purchase price times art_nvpe plus a percentage: 2 × 10 with art_nkalk 25 gives 20 ×
        // 125 / 100 = 25.00. This way needs no registered routine.
        neu = runden(div(mul(mul(artFeld(A::art_nek), vpe), add(zahl(100), artFeld(A::art_nkalk))), zahl(100)), 2);
    } else {
        try {
            const Decimal menge = artFeld(A::art_nmenge).isZero() ? zahl(1) : artFeld(A::art_nmenge);
            KalkMasse masse{artFeld(A::art_nbreit), artFeld(A::art_nhoch), artFeld(A::art_ntief),
                            {artFeld(A::art_nparam1), artFeld(A::art_nparam2), artFeld(A::art_nparam3),
                             artFeld(A::art_nparam4), artFeld(A::art_nparam5), artFeld(A::art_nparam6)}};
            neu = dienst(kalkDienste().kalkulieren, "kalkulieren")(session_, KalkulierenAufruf{artnid_, masse, menge});
        } catch (const DienstFehlt& e) {
            melden(e);
            return;
        }
        if (neu.isZero())
            return;  // no formula price: the sales price stays
    }
    // Any value of this setting other than "0" blocks the change, even for articles flagged to
    // take the price without a question.
    if (neu == artFeld(A::art_nvk) ||
        frame::getglobsetting(QStringLiteral("vkNiemalsAutomatisch"), QStringLiteral("0")).trimmed() != u"0")
        return;
    const bool ohneFrage =
        lvk || lvk2 ||
        frame::getglobsetting(QStringLiteral("Abfrage VK-Preis übernehmen"), QStringLiteral("0")).trimmed() == u"1";
    if (ohneFrage ||
        frame::basemsgbox(QStringLiteral("Möchten Sie den neu kalkulierten Preis als VK-Preis übernehemen?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) == frame::ResultYes)
        art.setValue(row, art.fieldIndex(n(A::art_nvk)), db::Value::numeric(neu, 2));
}

// Carries surcharges edited in the material list back to the lines as factors. Needs a grouped
// result, since the rows of a detailed one stand for single lines. Returns whether a line changed;
// the prices themselves stay old until neuberechnen().
bool KostenKalkulation::changefaktoren() {
    if (!offen_ || ergebnis_.details)
        return false;
    namespace S = F::stueckliste;
    db::Cursor& lines = puffer(session_, puffer_.stueckliste);
    const int owner = lines.fieldIndex(n(S::stu_nartid)), factor = lines.fieldIndex(n(S::stu_nkalk1));
    bool changed = false;
    for (MaterialZeile& m : ergebnis_.artgrp) {
        if (m.zuschlag == m.zuschlagalt)
            continue;
        // Lines are recognised by their old factor: when 25 is edited to 30, those at 1.25 in this
        // group receive 1.3000, and lines of the group with another factor keep theirs.
        const Decimal alt = add(zahl(1), div(m.zuschlagalt, zahl(100)));
        const Decimal neu = runden(add(zahl(1), div(m.zuschlag, zahl(100))), 4);
        for (int r = 0; r < lines.rowCount(); ++r) {
            if (!lines.isVisible(r) || lines.value(r, owner).toInt() != artnid_ || lines.value(r, factor).toDecimal() != alt)
                continue;
            // By cost type every line of the article; by folder the top-level lines grouped there.
            const qint64 line = idFeld(lines, r, S::stu_nid);
            // 0 is a real group ("sonstiges"), so -1 marks lines the last run did not group, such
            // as sub-lines.
            const bool inGruppe = ordnerGruppen_ ? gruppeJeZeile_.value(line, -1) == m.katNid
                                                 : idFeld(lines, r, S::stu_ngrpid) == m.katNid;
            if (!inGruppe)
                continue;
            lines.setValue(r, factor, db::Value::numeric(neu, 4));
            changed = true;
        }
        // Makes the edit the new starting point, so a second call without a further edit changes
        // nothing.
        m.zuschlagalt = m.zuschlag;
    }
    faellig_ = faellig_ || changed;
    return changed;
}

// The same for labour: an edited hourly rate goes to the article's set times that have the row's
// production stage and still carry its old rate. Set times of that stage with a different rate are
// left alone.
bool KostenKalkulation::changelohn() {
    if (!offen_ || ergebnis_.details)
        return false;
    namespace L = F::sollzeit;
    db::Cursor& times = puffer(session_, puffer_.sollzeit);
    const int owner = times.fieldIndex(n(L::sol_nartid)), rate = times.fieldIndex(n(L::sol_nstdsatz)),
              stage = times.fieldIndex(n(L::sol_nferid));
    bool changed = false;
    for (LohnZeile& z : ergebnis_.lohntmp) {
        if (z.satz == z.satzalt)
            continue;
        for (int r = 0; r < times.rowCount(); ++r) {
            if (!times.isVisible(r) || times.value(r, owner).toInt() != artnid_ ||
                times.value(r, rate).toDecimal() != z.satzalt || times.value(r, stage).toInt() != z.nferid)
                continue;
            times.setValue(r, rate, db::Value::numeric(z.satz, 2));
            changed = true;
        }
        z.satzalt = z.satz;
    }
    // An earlier pending change must survive a call that changes nothing; only neuberechnen()
    // clears the mark here.
    faellig_ = faellig_ || changed;
    return changed;
}

std::optional<Decimal> KostenKalkulation::neuberechnen() {
    // Cleared before the run, so the mark is gone even if the recalculation returns nothing.
    faellig_ = false;
    return kalkrefresh();
}

}  // namespace mivo::articles
