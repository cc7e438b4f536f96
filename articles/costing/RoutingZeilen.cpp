#include "articles/costing/RoutingZeilen.h"

#include "articles/Rechnen.h"
#include "articles/bom/Aufloesung.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace mivo::articles::costing {

namespace F = mivo::fields;
namespace S = F::stueckliste;
namespace sol = F::sollzeit;
using namespace rechnen;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

struct Artikeldaten {
    QString kbez, nnr;
};

QHash<qint64, Artikeldaten> artikeldaten(db::Database& db) {
    QHash<qint64, Artikeldaten> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE row_deleted = %1", F::artikel::art_nid,
                                      F::artikel::art_ckbez, F::artikel::art_nnr, F::artikel::kTable)
                              .arg(db.falseLiteral()));
    while (q.next())
        out.insert(q.value(0).toLongLong(), {q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return out;
}

struct Schritt {
    QString kbez;
    Decimal satz;
};

QHash<qint64, Schritt> schritte(db::Database& db) {
    namespace A = F::arbeitsschritte;
    QHash<qint64, Schritt> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE row_deleted = %1", A::arb_nid, A::arb_ckbez,
                                      A::arb_nstdsatz, A::kTable)
                              .arg(db.falseLiteral()));
    while (q.next())
        out.insert(q.value(0).toLongLong(), {q.value(1).toString().trimmed(), db::fromVariant(q.value(2)).toDecimal()});
    return out;
}

// The fields of a cursor over `stueckliste` fields (the explosion's or the owner's own lines).
struct LinienFelder {
    int nid, stuid2, einid2, stufe, uart, cartbez, cpos, cabmess, cteil, menge, gew2, gew, teiler, sort;
    LinienFelder(const db::Cursor& c, int stufeFeld)
        : nid(c.fieldIndex(n(S::stu_nid))), stuid2(c.fieldIndex(n(S::stu_nstuid2))), einid2(c.fieldIndex(n(S::stu_neinid2))),
          stufe(stufeFeld), uart(c.fieldIndex(n(S::stu_nuartid))), cartbez(c.fieldIndex(n(S::stu_cartbez))),
          cpos(c.fieldIndex(n(S::stu_cpos))), cabmess(c.fieldIndex(n(S::stu_cabmess))), cteil(c.fieldIndex(n(S::stu_cteil))),
          menge(c.fieldIndex(n(S::stu_nmenge))), gew2(c.fieldIndex(n(S::stu_ngew2))), gew(c.fieldIndex(n(S::stu_ngew))),
          teiler(c.fieldIndex(n(S::stu_nteiler))), sort(c.fieldIndex(n(S::stu_nsort))) {}
};

RoutingMaterial zeile(const db::Cursor& c, int r, const QHash<qint64, Artikeldaten>& artikel, const LinienFelder& f) {
    RoutingMaterial m;
    m.stuid = c.value(r, f.nid).toInt();
    m.stuid2 = c.value(r, f.stuid2).toInt();
    m.einid2 = c.value(r, f.einid2).toInt();
    m.stufe = f.stufe < 0 ? 0 : int(c.value(r, f.stufe).toInt());
    const qint64 komponente = c.value(r, f.uart).toInt();
    const auto a = artikel.constFind(komponente);
    m.name = c.value(r, f.cartbez).toString().trimmed();
    if (m.name.isEmpty() && a != artikel.cend())
        m.name = a->kbez;
    m.artnr = komponente > 0 && a != artikel.cend() ? a->nnr : QString(20, QLatin1Char(' '));
    m.pos = c.value(r, f.cpos).toString().trimmed();
    m.abmess = c.value(r, f.cabmess).toString().trimmed();
    m.teil = c.value(r, f.cteil).toString().trimmed();
    m.menge = c.value(r, f.menge).toDecimal();
    const Decimal g2 = c.value(r, f.gew2).toDecimal();
    m.gewicht = g2.isZero() ? c.value(r, f.gew).toDecimal() : g2;
    m.teiler = c.value(r, f.teiler).toDecimal();
    return m;
}

}  // namespace

namespace {

// The material list from the lines of a cursor, arranged: each main line followed by its
// sub-lines, then "Allgemein".
std::vector<RoutingMaterial> materialAus(db::DataSession& session, const db::Cursor* c, int stufeFeld) {
    std::vector<RoutingMaterial> linien;
    std::vector<qint64> sortwerte;
    if (c) {
        const QHash<qint64, Artikeldaten> artikel = artikeldaten(session.database());
        const LinienFelder f(*c, stufeFeld);
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->isVisible(r)) {
                linien.push_back(zeile(*c, r, artikel, f));
                sortwerte.push_back(c->value(r, f.sort).toInt());
            }
    }
    std::vector<std::size_t> ordnung(linien.size());
    for (std::size_t i = 0; i < ordnung.size(); ++i)
        ordnung[i] = i;
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](std::size_t a, std::size_t b) {
        if (sortwerte[a] != sortwerte[b])
            return sortwerte[a] < sortwerte[b];
        if (linien[a].stufe != linien[b].stufe)
            return linien[a].stufe < linien[b].stufe;
        return linien[a].name < linien[b].name;
    });
    // Sub-lines under their main line; sub-lines without their parent drop out.
    QHash<qint64, std::vector<std::size_t>> unter;
    for (std::size_t j : ordnung)
        if (linien[j].stuid2 > 0)
            unter[linien[j].stuid2].push_back(j);
    std::vector<RoutingMaterial> out;
    out.reserve(linien.size() + 1);
    for (std::size_t i : ordnung) {
        if (linien[i].stuid2 > 0)
            continue;
        out.push_back(linien[i]);
        if (linien[i].stuid != 0)
            for (std::size_t j : unter.value(linien[i].stuid))
                out.push_back(linien[j]);
    }
    RoutingMaterial allgemein;
    allgemein.name = QStringLiteral("Allgemein");
    allgemein.menge = zahl(1);
    out.push_back(allgemein);
    return out;
}

bool eigeneZeilen(qint64 nartid, int artFert) { return artFert == 4 || nartid < 0; }

// A calculation's own lines, or the explosion's (made now when `explodieren`).
std::vector<RoutingMaterial> materialLaden(db::DataSession& session, qint64 nartid, int artFert, bool explodieren) {
    if (nartid <= 0)
        return materialAus(session, nullptr, -1);
    if (artFert == 4) {
        db::Database& db = session.database();
        const QString alias = QStringLiteral("routing_stueckliste");
        const db::Cursor& c = session.select(
            alias, db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND row_deleted = %1", S::kTable, S::stu_nartid).arg(db.falseLiteral()),
            {nartid});
        std::vector<RoutingMaterial> out = materialAus(session, &c, c.fieldIndex(n(S::stu_nstufe)));
        session.close(alias);
        return out;
    }
    if (explodieren) {
        bom::RekursionAufruf r;
        r.artikel = nartid;
        r.menge = zahl(1);
        r.ohneZeiten = true;
        r.kreisMelden = false;
        bom::rekursion(session, r);
    }
    const db::Cursor* c = session.cursor(n(bom::kCurStckl));
    return materialAus(session, c, c ? c->fieldIndex(QStringLiteral("stufe")) : -1);
}

}  // namespace

std::vector<RoutingMaterial> routingMaterial(db::DataSession& session, qint64 nartid, int artFert) {
    return materialLaden(session, nartid, artFert, true);
}

namespace {

struct ZeitFelder {
    int nid, stuid, nartid, solid, arbid, te, tr, q, satz, satz3, pos, stufe, lasarb;
    explicit ZeitFelder(const db::Cursor& c)
        : nid(c.fieldIndex(n(sol::sol_nid))), stuid(c.fieldIndex(n(sol::sol_nstuid))), nartid(c.fieldIndex(n(sol::sol_nartid))),
          solid(c.fieldIndex(n(sol::sol_nsolid))), arbid(c.fieldIndex(n(sol::sol_narbid))), te(c.fieldIndex(n(sol::sol_nte))),
          tr(c.fieldIndex(n(sol::sol_ntr))), q(c.fieldIndex(n(sol::sol_nmenge))), satz(c.fieldIndex(n(sol::sol_nstdsatz))),
          satz3(c.fieldIndex(n(sol::sol_nstdsatz3))), pos(c.fieldIndex(n(sol::sol_npos))), stufe(c.fieldIndex(n(sol::sol_nstufe))),
          lasarb(c.fieldIndex(n(sol::sol_nlasarbid))) {}
};

db::Value feldwert(const db::Cursor& c, int r, int f) { return f < 0 ? db::Value() : c.value(r, f); }

RoutingAnzeige anzeige(const db::Cursor& c, int r, const ZeitFelder& f, const QHash<qint64, Schritt>& steps) {
    RoutingAnzeige a;
    a.solNid = feldwert(c, r, f.nid).toInt();
    a.stuid = feldwert(c, r, f.stuid).toInt();
    a.nartid = feldwert(c, r, f.nartid).toInt();
    a.solid = feldwert(c, r, f.solid).toInt();
    const auto it = steps.constFind(feldwert(c, r, f.arbid).toInt());
    a.hatSchritt = it != steps.cend();
    if (a.hatSchritt) {
        a.schritt = it->kbez;
        a.schrittSatz = it->satz;
    }
    a.werte.te = feldwert(c, r, f.te).toDecimal();
    a.werte.tr = feldwert(c, r, f.tr).toDecimal();
    a.werte.q = feldwert(c, r, f.q).toDecimal();
    a.werte.satz = feldwert(c, r, f.satz).toDecimal();
    a.werte.satz3 = feldwert(c, r, f.satz3).toDecimal();
    return a;
}

void ordnen(std::vector<RoutingAnzeige>& zeilen, const std::vector<std::pair<int, int>>& schluessel) {
    std::vector<std::size_t> idx(zeilen.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
        if (schluessel[a] != schluessel[b])
            return schluessel[a] < schluessel[b];
        return zeilen[a].solNid < zeilen[b].solNid;
    });
    std::vector<RoutingAnzeige> out;
    out.reserve(zeilen.size());
    for (std::size_t i : idx)
        out.push_back(std::move(zeilen[i]));
    zeilen = std::move(out);
}

}  // namespace

RoutingDaten routingLaden(db::DataSession& session, qint64 nartid, int artFert, bool nurEigene, const QString& alias) {
    RoutingDaten d;
    if (nartid == 0) {
        d.material = materialAus(session, nullptr, -1);
        return d;
    }
    const QHash<qint64, Schritt> steps = schritte(session.database());
    const bool eigene = nurEigene || eigeneZeilen(nartid, artFert);
    const db::Cursor* c = nullptr;
    if (eigene) {
        d.material = materialLaden(session, nartid, artFert, true);
        c = session.cursor(alias);
    } else {
        // One explosion gives the rows and the lines of the material list.
        bom::RekursionAufruf r;
        r.artikel = nartid;
        r.menge = zahl(1);
        r.laserzeiten = artFert == 3 || artFert == 5;
        r.ungespeicherteZeiten = alias == n(sol::kTable) && session.cursor(alias) != nullptr;
        r.kreisMelden = false;
        bom::rekursion(session, r);
        d.material = materialLaden(session, nartid, artFert, false);
        c = session.cursor(n(bom::kCurSollzeit));
    }
    if (!c)
        return d;
    QSet<qint64> linien;
    for (const RoutingMaterial& m : d.material)
        linien.insert(m.stuid);
    const ZeitFelder f(*c);
    std::vector<std::pair<int, int>> schluessel;
    d.zeilen.reserve(std::size_t(c->rowCount()));
    schluessel.reserve(std::size_t(c->rowCount()));
    for (int r = 0; r < c->rowCount(); ++r) {
        if (!c->isVisible(r) || (eigene && feldwert(*c, r, f.nartid).toInt() != nartid))
            continue;
        if (feldwert(*c, r, f.lasarb).toInt() != 0)
            continue;  // laser-step rows belong to the sheet-part costing
        // Every occurrence counts: a sub-assembly used on two lines brings its set times twice,
        // as the labour of the costing counts them.
        RoutingAnzeige a = anzeige(*c, r, f, steps);
        if (!linien.contains(a.stuid))
            a.stuid = 0;
        schluessel.push_back({int(feldwert(*c, r, f.pos).toInt()), int(feldwert(*c, r, f.stufe).toInt())});
        d.zeilen.push_back(std::move(a));
    }
    ordnen(d.zeilen, schluessel);
    return d;
}

Decimal positionsMenge(db::DataSession& session, qint64 nadtid) {
    if (nadtid <= 0)
        return zahl(1);
    namespace P = F::auftragdetail;
    db::Database& db = session.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::adt_nmenge, P::kTable, P::adt_nid), {nadtid});
    if (!q.next())
        return zahl(1);
    const Decimal p = db::fromVariant(q.value(0)).toDecimal();
    return p.isZero() ? zahl(1) : p;
}

}  // namespace mivo::articles::costing
