/*
 * Turns the lines of an article into the flat node list of the tree, in display order, with each
 * sub-node naming its parent by index. It works in two passes: the first explodes every top-level
 * row and keeps the results while collecting the components' ids, the second builds cells and
 * marks from them. Between the passes the article data is read in blocks, which avoids a query per
 * node. `zeilenlisteAufbauen` has to run first, because both passes walk the cursor it fills.
 */
#include "articles/bom/Baumwerte.h"

#include "articles/ArtikelArt.h"
#include "articles/NumFormat.h"
#include "articles/Rechnen.h"
#include "articles/bom/Aufloesung.h"
#include "articles/bom/Bestellstatus.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/bom/Zeilenregeln.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Highest number of ids bound in one IN list; 1200 ids are read with three queries of 500, 500 and
// 200.
constexpr int kBlock = 500;

struct Stamm {
    QString nr, kbez, rev;
    int fert = 0;
    Decimal bestand;
};

// Deleted and unknown articles are simply absent from the result, and callers rely on that
// absence. An empty set causes no query.
QHash<qint64, Stamm> stammLesen(db::Database& db, const QSet<qint64>& ids) {
    QHash<qint64, Stamm> out;
    const QList<qint64> alle(ids.begin(), ids.end());
    for (qsizetype von = 0; von < alle.size(); von += kBlock) {
        QVariantList p;
        for (qsizetype i = von; i < std::min(alle.size(), von + kBlock); ++i)
            p << alle[i];
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (", art::art_nid,
                                          art::art_nnr, art::art_ckbez, art::art_crev, art::art_nfert, art::art_nbestand, art::kTable,
                                          art::art_nid)
                                      .arg(db.falseLiteral()) +
                                  db::placeholders(p.size()) + QStringLiteral(")"),
                              p);
        while (q.next())
            out.insert(q.value(0).toLongLong(), Stamm{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toInt(),
                                                     db::fromVariant(q.value(5)).toDecimal()});
    }
    return out;
}

// The picture number is what follows "image": "image3" gives 3. Text without that prefix,
// including an empty one, gives 1, and "image" without a number gives 0.
int bildnummer(const db::Value& v) {
    const QString t = v.toString().trimmed();
    return t.startsWith(QStringLiteral("image")) ? t.mid(5).toInt() : 1;
}

// The values of one row by column name (lower case, points removed).
using Zeilenwerte = QHash<QString, db::Value>;

// Makes "Pos." and "Pos" the same key, so both variants of the column find the same value.
QString schluessel(const QString& spalte) { return spalte.trimmed().remove(u'.').toLower(); }

QStringList zellen(const QStringList& spalten, const Zeilenwerte& w) {
    QStringList out;
    out.reserve(spalten.size());
    for (const QString& s : spalten) {
        const QString k = schluessel(s);
        // These two columns show pictures whose numbers travel in the node itself; the empty text
        // keeps the cells aligned with the column list.
        if (k == u"pa" || k == u"bs") {
            out << QString();
            continue;
        }
        const auto it = w.constFind(k);
        // A column without a value in the row gets an empty cell, not a missing one.
        out << (it == w.cend() ? QString() : zelltext(*it));
    }
    return out;
}

// The explosion rows kept for one top-level line, before the components are known.
struct Unterzeile {
    qint64 id = 0, komponente = 0, nbdtid = 0;
    int stufe = 0;
    bool beskz = false, neurev = false;
    QString pos, text, teil, anfragen;
    Decimal menge, preis, hoch, breit, dick;
};

}  // namespace

// All numeric types share one number format, while other values are taken as text. There a
// semicolon becomes a comma: "M8; verzinkt" turns into "M8, verzinkt".
QString zelltext(const db::Value& wert) {
    switch (wert.type()) {
    case db::FieldType::Numeric:
    case db::FieldType::Currency:
    case db::FieldType::Double:
    case db::FieldType::Integer:
        return deutscheZahl(wert.toDecimal(), 2).trimmed();
    default:
        return wert.toString().trimmed().replace(u';', u',');
    }
}

BaumAufbau baumAufbauen(db::DataSession& session, const BaumAufruf& a) {
    BaumAufbau out;
    db::Database& db = session.database();
    zeilenlisteAufbauen(session, a.owner, a.grpid, a.ekVerborgen, a.puffer);
    // The reference is taken without a check, so it depends on the call above having made the
    // cursor.
    db::Cursor& oben = *session.cursor(kCurStueckliste);
    const bool kalkulation = artikelArt(session, a.owner) == kArtKalkulation;
    // Both indexes are noted only if the column is shown; later steps test them for >= 0 before
    // they set picture numbers.
    for (int i = 0; i < a.spalten.size(); ++i) {
        const QString k = schluessel(a.spalten[i]);
        if (k == u"pa")
            out.paSpalte = i;
        else if (k == u"bs")
            out.bsSpalte = i;
    }

    // Flags of the buffered lines that the line cursor does not carry.
    QHash<qint64, bool> neurev;
    // Without the buffer the table stays empty, and a lookup then yields false, so no top-level
    // node turns red.
    if (const db::Cursor* l = session.cursor(a.puffer.stueckliste)) {
        const int id = l->fieldIndex(n(stu::stu_nid)), rev = l->fieldIndex(n(stu::stu_lneurev));
        for (int r = 0; r < l->rowCount(); ++r)
            neurev.insert(l->value(r, id).toInt(), l->value(r, rev).toBool());
    }

    // Every top-level row explodes first, so that all components are read at once.
    const int iId = oben.fieldIndex(n(stu::stu_nid)), iKomp = oben.fieldIndex(n(stu::stu_nuartid));
    const int iMenge = oben.fieldIndex(QStringLiteral("menge")), iPos = oben.fieldIndex(n(stu::stu_cpos));
    // One entry per top-level row, also for rows that are skipped below, so that the same index
    // fits in both passes.
    std::vector<std::vector<Unterzeile>> unter(std::size_t(oben.rowCount()));
    QSet<qint64> ids;
    for (int r = 0; r < oben.rowCount(); ++r)
        if (const qint64 komp = oben.value(r, iKomp).toInt())
            ids.insert(komp);
    QHash<qint64, Stamm> stamm = stammLesen(db, ids);  // the top-level components first: a missing one is not exploded
    ids.clear();
    for (int r = 0; r < oben.rowCount(); ++r) {
        const qint64 id = oben.value(r, iId).toInt(), komp = oben.value(r, iKomp).toInt();
        // Stored sub-lines keep quantities per unit of the top-level line, whereas the explosion
        // below returns them multiplied: a line with quantity 2 whose component needs 3 of a part
        // shows 3 here and 6 there.
        if (kalkulation)
            rekursion_stl(session, 1, id, oben.value(r, iPos).toString().trimmed());
        else {
            // Free-text lines and lines whose article is gone get no sub-nodes.
            if (komp == 0 || !stamm.contains(komp))
                continue;
            RekursionAufruf e;
            e.artikel = komp;
            e.menge = oben.value(r, iMenge).toDecimal();
            e.ohneZeiten = true;
            rekursion(session, e);
        }
        // `curStckl` is fetched anew for each row, since every explosion makes it afresh and a
        // pointer from the previous round must not be reused.
        const db::Cursor* c = session.cursor(n(kCurStckl));
        if (!c)
            continue;
        const auto f = [c](const char* name) { return c->fieldIndex(n(name)); };
        const int cId = f(stu::stu_nid), cKomp = f(stu::stu_nuartid), cPos = f(stu::stu_cpos), cText = f(stu::stu_cartbez);
        const int cMenge = f(stu::stu_nmenge), cPreis = f(stu::stu_npreis), cK4 = f(stu::stu_nkalk4), cK1 = f(stu::stu_nkalk1);
        const int cTeil = f(stu::stu_cteil), cHoch = f(stu::stu_nhoch), cBreit = f(stu::stu_nbreit), cDick = f(stu::stu_ndick);
        const int cBes = f(stu::stu_lbeskz), cBdt = f(stu::stu_nbdtid), cRev = f(stu::stu_lneurev), cAnf = f(stu::stu_manfragen);
        const int cStufe = c->fieldIndex(QStringLiteral("stufe"));
        std::vector<Unterzeile>& z = unter[std::size_t(r)];
        z.reserve(std::size_t(c->rowCount()));
        for (int u = 0; u < c->rowCount(); ++u) {
            Unterzeile s;
            s.id = c->value(u, cId).toInt();
            s.komponente = c->value(u, cKomp).toInt();
            // Without a level column every row counts as a direct line of the component.
            s.stufe = cStufe >= 0 ? int(c->value(u, cStufe).toInt()) : 0;
            s.pos = c->value(u, cPos).toString();
            s.text = c->value(u, cText).toString();
            s.teil = c->value(u, cTeil).toString();
            s.menge = c->value(u, cMenge).toDecimal();
            // A unit price, rolled up for a quantity of 1; hidden purchase prices become 0 and
            // with them the total of the sub-node.
            s.preis = a.ekVerborgen ? Decimal()
                                    : aufrollen(c->value(u, cPreis).toDecimal(), c->value(u, cK4).toDecimal(),
                                                c->value(u, cK1).toDecimal(), Decimal(1))
                                          .S;
            s.hoch = c->value(u, cHoch).toDecimal();
            s.breit = c->value(u, cBreit).toDecimal();
            s.dick = c->value(u, cDick).toDecimal();
            s.beskz = c->value(u, cBes).toBool();
            s.nbdtid = c->value(u, cBdt).toInt();
            s.neurev = c->value(u, cRev).toBool();
            s.anfragen = cAnf >= 0 ? c->value(u, cAnf).toString() : QString();
            // Only components not read yet are collected, so the second read does not repeat the
            // top-level ones.
            if (s.komponente && !stamm.contains(s.komponente))
                ids.insert(s.komponente);
            z.push_back(std::move(s));
        }
    }
    // From here on `stamm` must not change, because the function below hands out pointers into it.
    stamm.insert(stammLesen(db, ids));
    // Null stands for a free-text line as well as for an article that is deleted or unknown; the
    // code below treats both alike.
    const auto komponente = [&stamm](qint64 id) -> const Stamm* {
        const auto it = stamm.constFind(id);
        return id && it != stamm.cend() ? &*it : nullptr;
    };

    // The factor is only an estimate. Parents are stored as indexes, so a vector that grows and
    // moves its nodes does no harm.
    out.knoten.reserve(std::size_t(oben.rowCount()) * 4);
    Zeilenwerte w;
    // Fills the two extra columns from the wage the caller's function returns for this line and
    // quantity; without a function the wage is 0 and "Herstellkosten" equals the total.
    const auto lohnSetzen = [&](qint64 id, const Decimal& menge, const Decimal& gesamt) {
        if (!a.extraSpalten)
            return;
        const Decimal lohn = a.lohn ? a.lohn(id, menge) : Decimal();
        w.insert(QStringLiteral("lohn"), db::Value::numeric(lohn, 2));
        w.insert(QStringLiteral("herstellkosten"), db::Value::numeric(add(lohn, gesamt), 2));
    };
    for (int r = 0; r < oben.rowCount(); ++r) {
        // The value table is shared by all nodes and has to be emptied each time, or a column not
        // set for this node would show the previous node's value.
        w.clear();
        // Every cursor field is offered under its lower-case name, so a column finds its value by
        // name alone. The entries added afterwards replace a field of the same name.
        for (int f = 0; f < oben.fieldCount(); ++f)
            w.insert(oben.fields()[std::size_t(f)].name.toLower(), oben.value(r, f));
        const qint64 id = oben.value(r, iId).toInt();
        const Stamm* k = komponente(oben.value(r, iKomp).toInt());
        w.insert(QStringLiteral("bestand"), db::Value::numeric(k ? k->bestand : Decimal(), 3));
        w.insert(QStringLiteral("rev"), db::Value(a.revision && k ? k->rev : QString()));
        const Decimal menge = w.value(QStringLiteral("menge")).toDecimal();
        lohnSetzen(id, menge, w.value(QStringLiteral("gesamt")).toDecimal());
        const std::vector<Unterzeile>& z = unter[std::size_t(r)];
        Baumknoten knoten;
        knoten.ebene = 1;
        knoten.id = id;
        knoten.zellen = zellen(a.spalten, w);
        knoten.rot = a.neueRevFarblich && neurev.value(id);
        knoten.durchgestrichen = w.value(n(stu::stu_lerledigt)).toBool();
        // Underlining marks a line without a component; a finished line is struck through instead,
        // never both.
        knoten.unterstrichen = !knoten.durchgestrichen && oben.value(r, iKomp).toInt() == 0;
        // Bold means that something stands beneath the line or that its article has `fert` 2.
        knoten.fett = !z.empty() || (k && k->fert == 2);
        // Both prices are rounded before the comparison: 10.001 and 10.004 count as equal and give
        // "O", 10.00 and 10.01 give "X". A line without a known article gets "O".
        knoten.fracht = (k && runden(w.value(QStringLiteral("preis1")).toDecimal(), 2) != runden(w.value(QStringLiteral("preis2")).toDecimal(), 2))
                            ? QStringLiteral("X")
                            : QStringLiteral("O");
        if (out.paSpalte >= 0)
            knoten.pa = bildnummer(w.value(QStringLiteral("pa")));
        if (out.bsSpalte >= 0)
            knoten.bs = bildnummer(w.value(QStringLiteral("bs")));
        // Taken before the node is added, when the size of the list equals the index the node will
        // have.
        const int oberPos = int(out.knoten.size());
        out.knoten.push_back(std::move(knoten));
        out.letzterOberknoten = oberPos;

        // Sub-nodes: each under the nearest node above it of a lower level.
        std::vector<std::pair<int, int>> kette{{1, oberPos}};  // (level, position) of the open nodes above
        for (const Unterzeile& s : z) {
            const Stamm* sk = komponente(s.komponente);
            // The product is rounded, not the price: 3 × 0.333 gives 1.00, while 3 × 0.33 would
            // give 0.99.
            const Decimal gesamt = runden(mul(s.menge, s.preis), 2);
            w.clear();
            w.insert(QStringLiteral("pos"), db::Value(s.pos));
            w.insert(QStringLiteral("nr"), db::Value(sk ? sk->nr : QString()));
            QString bez = s.text.trimmed();
            if (bez.isEmpty() && sk)
                bez = sk->kbez.trimmed();
            // The text is cut to 80 characters here.
            w.insert(QStringLiteral("bezeichnung"), db::Value(bez.left(80)));
            w.insert(QStringLiteral("menge"), db::Value::numeric(s.menge, 3));
            w.insert(QStringLiteral("preis"), db::Value::numeric(s.preis, 2));
            w.insert(QStringLiteral("gesamt"), db::Value::numeric(gesamt, 2));
            w.insert(QStringLiteral("zgnr"), db::Value(s.teil));
            w.insert(QStringLiteral("länge"), db::Value::numeric(s.hoch, 1));
            w.insert(QStringLiteral("breite"), db::Value::numeric(s.breit, 1));
            w.insert(QStringLiteral("stärke"), db::Value::numeric(s.dick, 1));
            w.insert(QStringLiteral("bestand"), db::Value::numeric(sk ? sk->bestand : Decimal(), 3));
            w.insert(QStringLiteral("rev"), db::Value(a.revision && sk ? sk->rev : QString()));
            lohnSetzen(s.id, s.menge, gesamt);
            Baumknoten u;
            // Level 1 belongs to the top-level line, so a direct line of the exploded component
            // (level 0) becomes 2. Stored sub-lines of a calculation arrive with level 1 and
            // become 3; they still hang directly under the top node, as nothing with level 2 lies
            // between.
            u.ebene = s.stufe + 2;
            u.id = s.id;
            u.zellen = zellen(a.spalten, w);
            u.rot = a.neueRevFarblich && s.neurev;
            // The order state is determined only for lines flagged `beskz` and only if one of the
            // two columns is shown. Otherwise a shown column gets picture 1 and a hidden one 0.
            if (s.beskz && (out.paSpalte >= 0 || out.bsSpalte >= 0)) {
                const Bestellzustand b = bestellzustand(db, s.id, s.anfragen, s.nbdtid);
                u.pa = out.paSpalte >= 0 ? b.pa : 0;
                u.bs = out.bsSpalte >= 0 ? b.bs : 0;
            } else {
                u.pa = out.paSpalte >= 0 ? 1 : 0;
                u.bs = out.bsSpalte >= 0 ? 1 : 0;
            }
            // Closes nodes of the same or a deeper level. With levels 2, 3, 3, 2 the second 3
            // hangs under the first 2, and the last 2 under the top node. The first entry is never
            // removed, so there is always a parent.
            while (kette.size() > 1 && kette.back().first >= u.ebene)
                kette.pop_back();
            u.eltern = kette.back().second;
            kette.push_back({u.ebene, int(out.knoten.size())});
            out.knoten.push_back(std::move(u));
        }
    }
    // Leaves the line cursor on its first row for the caller.
    oben.first();
    return out;
}

}  // namespace mivo::articles::bom
