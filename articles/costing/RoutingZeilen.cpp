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

// A line of a cursor over `stueckliste` fields (the explosion's or the owner's own lines).
RoutingMaterial zeile(const db::Cursor& c, int r, const QHash<qint64, Artikeldaten>& artikel, int stufeFeld) {
    const auto v = [&](const char* f) { return c.value(r, c.fieldIndex(n(f))); };
    RoutingMaterial m;
    m.stuid = v(S::stu_nid).toInt();
    m.stuid2 = v(S::stu_nstuid2).toInt();
    m.einid2 = v(S::stu_neinid2).toInt();
    m.stufe = c.value(r, stufeFeld).toInt();
    const qint64 komponente = v(S::stu_nuartid).toInt();
    const Artikeldaten a = artikel.value(komponente);
    m.name = v(S::stu_cartbez).toString().trimmed();
    if (m.name.isEmpty())
        m.name = a.kbez;
    m.artnr = komponente > 0 ? a.nnr : QString(20, QLatin1Char(' '));
    m.pos = v(S::stu_cpos).toString().trimmed();
    m.abmess = v(S::stu_cabmess).toString().trimmed();
    m.teil = v(S::stu_cteil).toString().trimmed();
    m.menge = v(S::stu_nmenge).toDecimal();
    const Decimal g2 = v(S::stu_ngew2).toDecimal();
    m.gewicht = g2.isZero() ? v(S::stu_ngew).toDecimal() : g2;
    m.teiler = v(S::stu_nteiler).toDecimal();
    return m;
}

}  // namespace

std::vector<RoutingMaterial> routingMaterial(db::DataSession& session, qint64 nartid, int artFert) {
    std::vector<RoutingMaterial> linien;
    std::vector<qint64> sortwerte;
    if (nartid > 0) {
        db::Database& db = session.database();
        const QHash<qint64, Artikeldaten> artikel = artikeldaten(db);
        const QString alias = QStringLiteral("routing_stueckliste");
        const db::Cursor* c = nullptr;
        int stufeFeld = -1;
        if (artFert == 4) {
            c = &session.select(alias, db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND row_deleted = %1", S::kTable, S::stu_nartid)
                                           .arg(db.falseLiteral()),
                                {nartid});
            stufeFeld = c->fieldIndex(n(S::stu_nstufe));
        } else {
            bom::RekursionAufruf r;
            r.artikel = nartid;
            r.menge = zahl(1);
            r.ohneZeiten = true;
            r.kreisMelden = false;
            bom::rekursion(session, r);
            c = session.cursor(n(bom::kCurStckl));
            stufeFeld = c ? c->fieldIndex(QStringLiteral("stufe")) : -1;
        }
        for (int r = 0; c && r < c->rowCount(); ++r)
            if (c->isVisible(r)) {
                linien.push_back(zeile(*c, r, artikel, stufeFeld));
                sortwerte.push_back(c->value(r, c->fieldIndex(n(S::stu_nsort))).toInt());
            }
        if (artFert == 4)
            session.close(alias);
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
    // Each main line followed directly by its sub-lines; sub-lines without their parent drop out.
    std::vector<RoutingMaterial> out;
    for (std::size_t i : ordnung) {
        if (linien[i].stuid2 > 0)
            continue;
        out.push_back(linien[i]);
        for (std::size_t j : ordnung)
            if (linien[j].stuid2 == linien[i].stuid && linien[i].stuid != 0)
                out.push_back(linien[j]);
    }
    RoutingMaterial allgemein;
    allgemein.name = QStringLiteral("Allgemein");
    allgemein.menge = zahl(1);
    out.push_back(allgemein);
    return out;
}

namespace {

RoutingAnzeige anzeige(const db::Cursor& c, int r, const QHash<qint64, Schritt>& steps) {
    const auto v = [&](const char* f) {
        const int i = c.fieldIndex(n(f));
        return i < 0 ? db::Value() : c.value(r, i);
    };
    RoutingAnzeige a;
    a.solNid = v(sol::sol_nid).toInt();
    a.stuid = v(sol::sol_nstuid).toInt();
    a.nartid = v(sol::sol_nartid).toInt();
    a.solid = v(sol::sol_nsolid).toInt();
    const auto it = steps.constFind(v(sol::sol_narbid).toInt());
    a.hatSchritt = it != steps.cend();
    if (a.hatSchritt) {
        a.schritt = it->kbez;
        a.schrittSatz = it->satz;
    }
    a.werte.te = v(sol::sol_nte).toDecimal();
    a.werte.tr = v(sol::sol_ntr).toDecimal();
    a.werte.q = v(sol::sol_nmenge).toDecimal();
    a.werte.satz = v(sol::sol_nstdsatz).toDecimal();
    a.werte.satz3 = v(sol::sol_nstdsatz3).toDecimal();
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

std::vector<RoutingAnzeige> routingZeilen(db::DataSession& session, qint64 nartid, int artFert,
                                          const std::vector<RoutingMaterial>& material, const QString& alias) {
    std::vector<RoutingAnzeige> zeilen;
    std::vector<std::pair<int, int>> schluessel;
    if (nartid == 0)
        return zeilen;
    const QHash<qint64, Schritt> steps = schritte(session.database());
    const db::Cursor* c = nullptr;
    bool eigeneZeilen = artFert == 4 || nartid < 0;
    if (eigeneZeilen) {
        c = session.cursor(alias);
    } else {
        bom::RekursionAufruf r;
        r.artikel = nartid;
        r.menge = zahl(1);
        r.laserzeiten = artFert == 3 || artFert == 5;
        r.ungespeicherteZeiten = alias == n(sol::kTable) && session.cursor(alias) != nullptr;
        r.kreisMelden = false;
        bom::rekursion(session, r);
        c = session.cursor(n(bom::kCurSollzeit));
    }
    if (!c)
        return zeilen;
    QSet<qint64> linien;
    for (const RoutingMaterial& m : material)
        linien.insert(m.stuid);
    const int iArt = c->fieldIndex(n(sol::sol_nartid)), iPos = c->fieldIndex(n(sol::sol_npos)),
              iStufe = c->fieldIndex(n(sol::sol_nstufe)), iLas = c->fieldIndex(n(sol::sol_nlasarbid));
    QSet<std::pair<qint64, qint64>> gesehen;
    for (int r = 0; r < c->rowCount(); ++r) {
        if (!c->isVisible(r) || (eigeneZeilen && c->value(r, iArt).toInt() != nartid))
            continue;
        if (iLas >= 0 && c->value(r, iLas).toInt() != 0)
            continue;  // laser-step rows belong to the sheet-part costing
        RoutingAnzeige a = anzeige(*c, r, steps);
        if (gesehen.contains({a.solNid, a.stuid}))
            continue;
        gesehen.insert({a.solNid, a.stuid});
        if (!linien.contains(a.stuid))
            a.stuid = 0;
        schluessel.push_back({c->value(r, iPos).toInt(), c->value(r, iStufe).toInt()});
        zeilen.push_back(std::move(a));
    }
    ordnen(zeilen, schluessel);
    return zeilen;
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
