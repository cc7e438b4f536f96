/*
 * Turns one order document into the rows of its packing slip and hands them to the report. Lines
 * are gathered position by position, from the bill of material or from the position itself.
 * Assemblies whose parts are listed are dropped, and the rest is merged by article number, unit
 * and text with the quantities added up. Each merged line is then written behind the repeated
 * document header, so the report gets one flat table. The reading goes through one session local
 * to the call, and the lookups and groups hold references into it or into the working list.
 */
#include "sales/shipping/Packzettel.h"

#include "articles/Abmessungen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/procs/OrderBom.h"
#include "output/PrintContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <tuple>

namespace mivo::sales::packzettel {

namespace {
namespace F = mivo::fields;
namespace A = F::auftrag;
namespace P = F::auftragdetail;
namespace Ar = F::artikel;
namespace E = F::mengeneinheit;
namespace Ad = F::adresse;
namespace Pe = F::person;
QString n(const char* name) { return QString::fromUtf8(name); }

const QString kTitel = QStringLiteral("Tessavorn");

// Decimal reports an overflow as an empty result. It is raised as a DbError here, so an oversized
// quantity ends the slip and no wrong figure is printed; plus() does the same for sums.
db::Decimal mal(const db::Decimal& a, const db::Decimal& b) {
    const auto r = db::Decimal::mul(a, b);
    if (!r)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Numerischer Überlauf"));
    return *r;
}
db::Decimal plus(const db::Decimal& a, const db::Decimal& b) {
    const auto r = db::Decimal::add(a, b);
    if (!r)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Numerischer Überlauf"));
    return *r;
}

// Padded or cut to `breite` characters, as the slip's fixed-width columns are.
QString fest(const QString& text, int breite) { return text.left(breite).leftJustified(breite, u' '); }

// One row of a table by key in the reading session: its values, or the fields' empty values when
// the row is missing or deleted.
class Satz {
public:
    // The cursor is opened even for an id of 0, because wert() needs its field list to build typed
    // empty values. Rows of one table that are read side by side get an alias each, as pz_adr1 and
    // pz_adr2 do.
    Satz(db::DataSession& s, const char* table, const char* alias, const char* key, qint64 id)
        : c_(s.openTable(n(table), n(alias), spec(s, key, id))) {
        gefunden_ = id > 0 && c_.first();
    }
    expr::Value wert(const char* feld) const {
        const int f = c_.fieldIndex(n(feld));
        // The empty value takes the column's type, so a missing customer or person still fills its
        // report columns with values of the expected type.
        if (!gefunden_)
            return expr::Value::fromDb(db::Value::empty(c_.fields()[std::size_t(f)].type));
        return expr::Value::fromDb(c_.value(n(feld)));
    }
    // Meant for following keys, such as auf_nbearb to the person and per_nadrid to the address.
    // Without a row it gives a default Value, not the typed empty one of wert().
    db::Value roh(const char* feld) const { return gefunden_ ? c_.value(n(feld)) : db::Value(); }

private:
    static db::OpenSpec spec(db::DataSession& s, const char* key, qint64 id) {
        db::OpenSpec o;
        o.where = db::sqlText(u"{} = ? AND ", key) + db::liveRows(s.database());
        o.params = {id};
        return o;
    }
    // Belongs to the session given to the constructor, which has to outlive this object.
    db::Cursor& c_;
    bool gefunden_ = false;
};

// A line of the working list `curstckl2`.
struct Zeile {
    frame::OrderBomLine stu;
    QDate adt_dldate;
    QString pos;
};

// The articles and units the lines name, read once.
struct Stammdaten {
    struct Artikel {
        QString nnr, name, crev, cdin, cwerks;
        db::Decimal bestand, aufbest;
        qint64 einid = 0;
    };
    QHash<qint64, Artikel> artikel;
    QHash<qint64, QString> einheiten;

    // Build this only when the list is final: articles are loaded just for the lines passed in,
    // and a line added later would print as if it had no article.
    Stammdaten(db::DataSession& s, const std::vector<Zeile>& zeilen) {
        QVariantList ids;
        for (const Zeile& z : zeilen)
            if (z.stu.stu_nuartid > 0 && !ids.contains(z.stu.stu_nuartid))
                ids << z.stu.stu_nuartid;
        // Lines may all be plain text; the query is then skipped, as standard SQL has no empty IN
        // list.
        if (!ids.isEmpty()) {
            db::OpenSpec o;
            o.where = db::sqlText(u"{} IN (", Ar::art_nid) + db::placeholders(ids.size()) + QStringLiteral(") AND ") + db::liveRows(s.database());
            o.params = ids;
            db::Cursor& c = s.openTable(n(Ar::kTable), QStringLiteral("pz_artikel"), o);
            for (bool ok = c.first(); ok; ok = c.next())
                artikel.insert(c.id(), {c.value(n(Ar::art_nnr)).toString(), c.value(n(Ar::art_cname)).toString(),
                                        c.value(n(Ar::art_crev)).toString(), c.value(n(Ar::art_cdin)).toString(),
                                        c.value(n(Ar::art_cwerks)).toString(), c.value(n(Ar::art_nbestand)).toDecimal(),
                                        c.value(n(Ar::art_naufbest)).toDecimal(), c.value(n(Ar::art_neinid2)).toInt()});
        }
        // Units are read whole, since a line's unit can come from the line or from its article.
        db::OpenSpec alle;
        alle.where = db::liveRows(s.database());
        db::Cursor& e = s.openTable(n(E::kTable), QStringLiteral("pz_einheit"), alle);
        for (bool ok = e.first(); ok; ok = e.next())
            einheiten.insert(e.id(), e.value(n(E::ein_cbez)).toString());
    }
};

// The order is binding, because zeilen() fills the rows by position: 14 header values from kopf,
// 18 line values, then 8 address values from bearbeiter, 40 in all. A column added here needs its
// value at the same place in both the normal row and the header-only row.
const QStringList& spalten() {
    static const QStringList s{
        QStringLiteral("pos"),          n(A::auf_nid),      n(A::auf_cfaufnr),   n(A::auf_mans),        n(A::auf_mrans),
        n(A::auf_dldate),               n(A::auf_ckonr),    n(A::auf_cbv),       n(A::auf_cansprech),   n(A::auf_dbdate),
        n(Ad::adr_ckdnr),               n(Ad::adr_cdeb),    n(Pe::per_cnachname), n(Pe::per_cvorname),
        QStringLiteral("bezeichnung_kurz"), n(Ar::art_nnr), QStringLiteral("einheit"), QStringLiteral("menge"),
        QStringLiteral("bezeichnung"),  QStringLiteral("bestand"), QStringLiteral("aufbest"), QStringLiteral("din"),
        QStringLiteral("werkstoff"),    n(P::adt_dldate),   n(Ar::art_crev),     F::stueckliste::stu_nbreit,
        F::stueckliste::stu_nhoch,    F::stueckliste::stu_ndick, F::stueckliste::stu_ndu, F::stueckliste::stu_ndu2,
        QStringLiteral("liefertermin"), QStringLiteral("abmessungen"),
        QStringLiteral("a1_adr_cname"), QStringLiteral("a1_adr_cvname"), QStringLiteral("a1_adr_ctel1"), QStringLiteral("a1_adr_cmail"),
        QStringLiteral("a2_adr_cname"), QStringLiteral("a2_adr_cvname"), QStringLiteral("a2_adr_ctel1"), QStringLiteral("a2_adr_cmail")};
    return s;
}

// The position's own line: the position text, quantity and dimensions, its article and unit.
Zeile positionszeile(const db::Cursor& p) {
    Zeile z;
    frame::OrderBomLine& l = z.stu;
    // The merge multiplies nmenge2 by stu_nmenge, so a factor of 1 keeps the position's quantity:
    // 12 pieces give 12 x 1 = 12. A zero here would make the merge skip the line.
    l.stu_nmenge = db::Decimal(1);
    l.nmenge2 = p.value(n(P::adt_nmenge)).toDecimal();
    l.stu_cartbez = p.value(n(P::adt_mpos)).toString().left(50);  // as a bill-of-material line holds it
    l.stu_neinid2 = p.value(n(P::adt_neinid)).toInt();
    l.stu_nuartid = p.value(n(P::adt_nartid2)).toInt();
    // adt_nartid2 takes precedence; adt_nartid is used only when the former is not set.
    if (l.stu_nuartid <= 0)
        l.stu_nuartid = p.value(n(P::adt_nartid)).toInt();
    l.stu_nbreit = p.value(n(P::adt_nbreit)).toDecimal();
    l.stu_nhoch = p.value(n(P::adt_nhoch)).toDecimal();
    l.stu_ndick = p.value(n(P::adt_ndick)).toDecimal();
    l.stu_ndu = p.value(n(P::adt_ndu)).toDecimal();
    l.stu_ndu2 = p.value(n(P::adt_ndu2)).toDecimal();
    l.stu_ngew = p.value(n(P::adt_ngew)).toDecimal();
    return z;
}

bool keineDaten() {
    frame::basemsgbox(QStringLiteral("Keine Daten"), frame::IconExclamation, kTitel);
    return false;
}
}  // namespace

// The two switches read their text differently: the first is on for anything but "0", the second
// only for "1". A stored "2" therefore turns the first on and leaves the second off.
Einstellungen einstellungen() {
    return {frame::getglobsetting(QStringLiteral("Baugruppen in Packzettel"), QStringLiteral("0")).trimmed() != QStringLiteral("0"),
            frame::getglobsetting(QStringLiteral("Keine Stücklistenteile auf Packzettel"), QStringLiteral("0")).trimmed() ==
                QStringLiteral("1")};
}

// Gives either nullopt, after the reason has been reported, or at least one row. An overflow in
// the quantities leaves as a DbError.
std::optional<report::Rows> zeilen(db::Database& database, qint64 aufid, const Einstellungen& einstellungen) {
    db::DataSession s(database);
    const Satz beleg(s, A::kTable, "pz_auftrag", A::auf_nid, aufid);
    db::OpenSpec ps;
    ps.where = db::sqlText(u"{} = ? AND ", P::adt_naufid) + db::liveRows(database);
    ps.params = {aufid};
    db::Cursor& pos = s.openTable(n(P::kTable), QStringLiteral("pz_positionen"), ps);
    // The order decides which line becomes the first of a merged group, and with it the date and
    // dimensions printed for that group.
    pos.setOrder(n(P::adt_nid));
    // A document without live positions counts as no data, just like a missing document.
    if (aufid <= 0 || beleg.roh(A::auf_nid).toInt() != aufid || !pos.first()) {
        keineDaten();
        return std::nullopt;
    }

    // The working list: the bill of material of each position, or the position itself.
    std::vector<Zeile> liste;
    for (bool ok = pos.first(); ok; ok = pos.next()) {
        const QDate termin = pos.value(n(P::adt_dldate)).toDate();
        const QString nummer = pos.value(n(P::adt_npos)).toString();
        bool stueckliste = false;
        if (!einstellungen.keineStueckliste) {
            // A position taken from an order position packs what that one holds.
            qint64 quelle = pos.value(n(P::adt_nadtid2)).toInt();
            if (quelle <= 0)
                quelle = pos.id();
            // The bill comes from the source position, but the quantity is this position's own.
            const auto linien = frame::orderBom(s, quelle, pos.value(n(P::adt_nmenge)).toDecimal(), einstellungen.baugruppen);
            // No result ends the whole slip, whereas an empty list only means that the position
            // itself is packed.
            if (!linien) {
                frame::nichtVerfuegbar("orderBom", QStringLiteral("Stückliste nicht verfügbar"), frame::IconExclamation, kTitel);
                return std::nullopt;
            }
            // Rows with neither article nor text do not count as a bill. One row that does is
            // enough for the whole list to be taken over.
            stueckliste = std::any_of(linien->begin(), linien->end(), [](const frame::OrderBomLine& l) {
                return l.stu_nuartid != 0 || !l.stu_cartbez.trimmed().isEmpty();
            });
            if (stueckliste)
                for (const frame::OrderBomLine& l : *linien)
                    liste.push_back({l, termin, nummer});
        }
        if (!stueckliste) {
            Zeile z = positionszeile(pos);
            z.adt_dldate = termin;
            z.pos = nummer;
            liste.push_back(std::move(z));
        }
    }

    // An assembly whose parts are listed goes.
    QSet<qint64> eltern;
    // Parents are collected in a pass of their own, so it does not matter whether a part stands
    // before or after its assembly. If one line has stu_nid 7 and another stu_nstuid2 7, the first
    // is removed and the second stays.
    for (const Zeile& z : liste)
        if (z.stu.stu_nstuid2 > 0)
            eltern.insert(z.stu.stu_nstuid2);
    std::erase_if(liste, [&](const Zeile& z) { return z.stu.stu_nid > 0 && eltern.contains(z.stu.stu_nid); });

    // Merged by text, article number and unit; ordered by article number, unit, text.
    const Stammdaten stamm(s, liste);
    struct Zusammen {
        // Points into the working list, which must not change once merging has begun. This line
        // supplies the group's delivery date and dimensions.
        const Zeile* erste = nullptr;
        QString bezeichnung, nnr, einheit;
        db::Decimal menge;
        // Points into the loaded article data; null when the line's article was not found there.
        const Stammdaten::Artikel* artikel = nullptr;
    };
    // The map's key order is the print order. It compares text, so article number "10" comes
    // before "9", and lines without an article number come first.
    std::map<std::tuple<QString, QString, QString>, Zusammen> gruppen;
    for (const Zeile& z : liste) {
        // If this drops each line, no group is made and the slip consists of the header row alone.
        if (z.stu.stu_nmenge.isZero())
            continue;
        const auto a = stamm.artikel.constFind(z.stu.stu_nuartid);
        const Stammdaten::Artikel* art = a == stamm.artikel.cend() ? nullptr : &a.value();
        const QString bezeichnung = z.stu.stu_cartbez.trimmed().isEmpty() && art ? art->name : z.stu.stu_cartbez;
        // Blanks stand in for a missing article number in the output; the key trims them to an
        // empty text.
        const QString nnr = art ? art->nnr : QString(20, u' ');
        // The line's own unit wins over the article's. An id without a unit row gives an empty
        // unit text.
        const qint64 einid = z.stu.stu_neinid2 != 0 ? z.stu.stu_neinid2 : (art ? art->einid : 0);
        const QString einheit = stamm.einheiten.value(einid);
        // Only the first 80 characters of the text count, the same width as the short text column.
        // Longer texts that differ after that fall into one group, which keeps the full text of
        // its first line.
        const auto key = std::tuple(nnr.trimmed(), einheit.trimmed(), fest(bezeichnung, 80).trimmed());
        Zusammen& g = gruppen[key];
        if (!g.erste) {
            g.erste = &z;
            g.bezeichnung = bezeichnung;
            g.nnr = nnr;
            g.einheit = einheit;
            g.artikel = art;
            g.menge = db::Decimal(0);
        }
        // Two lines of 3 x 2 and 1 x 4 in one group give 6 + 4 = 10.
        g.menge = plus(g.menge, mal(z.stu.nmenge2, z.stu.stu_nmenge));
    }

    // Every line under the document's header; without a line, the header alone.
    const Satz kunde(s, Ad::kTable, "pz_kunde", Ad::adr_nid, beleg.roh(A::auf_nadrid).toInt());
    const Satz bearb(s, Pe::kTable, "pz_bearb", Pe::per_nid, beleg.roh(A::auf_nbearb).toInt());
    const Satz bearb2(s, Pe::kTable, "pz_bearb2", Pe::per_nid, beleg.roh(A::auf_nbearb2).toInt());
    // The address is reached through the person, so these lookups have to follow those of bearb
    // and bearb2.
    const Satz adr1(s, Ad::kTable, "pz_adr1", Ad::adr_nid, bearb.roh(Pe::per_nadrid).toInt());
    const Satz adr2(s, Ad::kTable, "pz_adr2", Ad::adr_nid, bearb2.roh(Pe::per_nadrid).toInt());
    report::Rows rows(QStringLiteral("curbericht"), spalten());
    const auto kopf = [&](int nr) {
        return std::vector<expr::Value>{
            expr::Value(nr),           beleg.wert(A::auf_nid),       beleg.wert(A::auf_cfaufnr), beleg.wert(A::auf_mans),
            beleg.wert(A::auf_mrans),  beleg.wert(A::auf_dldate),    beleg.wert(A::auf_ckonr),   beleg.wert(A::auf_cbv),
            beleg.wert(A::auf_cansprech), beleg.wert(A::auf_dbdate), kunde.wert(Ad::adr_ckdnr),  kunde.wert(Ad::adr_cdeb),
            bearb.wert(Pe::per_cnachname), bearb.wert(Pe::per_cvorname)};
    };
    const auto bearbeiter = [&](std::vector<expr::Value>& r) {
        for (const Satz* a : {&adr1, &adr2})
            for (const char* f : {Ad::adr_cname, Ad::adr_cvname, Ad::adr_ctel1, Ad::adr_cmail})
                r.push_back(a->wert(f));
    };
    // A decimal zero, not a null value; it fills the stock figures of lines without an article.
    const db::Decimal null(0);
    const expr::Value kopfLiefertermin = beleg.wert(A::auf_dldate);
    int nr = 0;
    for (const auto& [key, g] : gruppen) {
        // The printed number counts the merged lines from 1 and is not the position number of the
        // document.
        std::vector<expr::Value> r = kopf(++nr);
        const frame::OrderBomLine& l = g.erste->stu;
        const Stammdaten::Artikel* art = g.artikel;
        r.push_back(fest(g.bezeichnung, 80));
        r.push_back(g.nnr);
        r.push_back(g.einheit);
        r.push_back(g.menge);
        r.push_back(g.bezeichnung);
        r.push_back(art ? art->bestand : null);
        r.push_back(art ? art->aufbest : null);
        r.push_back(art ? art->cdin : QString());
        r.push_back(art ? art->cwerks : QString());
        r.push_back(expr::Value(g.erste->adt_dldate));
        r.push_back(art ? art->crev : QString());
        for (const db::Decimal& d : {l.stu_nbreit, l.stu_nhoch, l.stu_ndick, l.stu_ndu, l.stu_ndu2})
            r.push_back(d);
        // A line without a valid date of its own shows the document's date here, while the
        // adt_dldate column keeps the line's date as it is.
        r.push_back(g.erste->adt_dldate.isValid() ? expr::Value(g.erste->adt_dldate) : kopfLiefertermin);
        r.push_back(articles::abmessungen2(l.stu_nbreit, l.stu_nhoch, l.stu_ndick, l.stu_ndu, l.stu_ndu2).left(30));
        bearbeiter(r);
        rows.addRow(std::move(r));
    }
    if (gruppen.empty()) {
        std::vector<expr::Value> r = kopf(1);
        const expr::Value leer{QString()};
        const expr::Value kein = expr::Value::emptyDate();
        // These 18 values match the line columns one by one, with empty texts, zeros and an empty
        // date in the types a normal row has; only the delivery date carries real data.
        for (const expr::Value& v : {leer, leer, leer, expr::Value(null), leer, expr::Value(null), expr::Value(null), leer, leer, kein,
                                     leer, expr::Value(null), expr::Value(null), expr::Value(null), expr::Value(null),
                                     expr::Value(null), kopfLiefertermin, leer})
            r.push_back(v);
        bearbeiter(r);
        rows.addRow(std::move(r));
    }
    return rows;
}

bool packzettel(db::Database& database, qint64 aufid, output::PrintContext& context, const output::ReportArgs& ausgabe) {
    std::optional<report::Rows> rows = zeilen(database, aufid, einstellungen());
    if (!rows)
        return false;
    output::ReportData data;
    // Only a pointer is handed over; the rows stay alive in this function until prg_report has
    // returned.
    data.rows = &*rows;
    output::ReportArgs args = ausgabe;
    // The report is fixed here whatever the caller set, while the other output values are passed
    // on as given.
    args.creport = QString::fromUtf8(kReport);
    output::prg_report(context, data, args);
    return true;
}

}  // namespace mivo::sales::packzettel
