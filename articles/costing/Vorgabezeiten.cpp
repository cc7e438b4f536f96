#include "articles/costing/Vorgabezeiten.h"

#include "articles/Rechnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>

namespace mivo::articles::costing {

namespace F = mivo::fields;
using namespace rechnen;

Zeiteinheit zeiteinheit(const QString& minstd) {
    const QString v = minstd.trimmed();
    return v == u"2" ? Zeiteinheit::Stunden : v == u"3" ? Zeiteinheit::Sekunden : Zeiteinheit::Minuten;
}

int stellen(Zeiteinheit e) { return e == Zeiteinheit::Stunden ? 4 : e == Zeiteinheit::Sekunden ? 0 : 3; }

namespace {
Decimal roh(const Decimal& minuten, Zeiteinheit e) {
    switch (e) {
    case Zeiteinheit::Stunden:
        return div(minuten, zahl(60));
    case Zeiteinheit::Sekunden:
        return mul(minuten, zahl(60));
    default:
        return minuten;
    }
}
}  // namespace

Decimal inEinheit(const Decimal& minuten, Zeiteinheit e, bool ruesten) {
    switch (e) {
    case Zeiteinheit::Stunden:
        return runden(roh(minuten, e), 4);
    case Zeiteinheit::Sekunden:
        return runden(roh(minuten, e), ruesten ? 0 : 2);
    default:
        return minuten;
    }
}

Decimal inMinuten(const Decimal& wert, Zeiteinheit e) {
    switch (e) {
    case Zeiteinheit::Stunden:
        return mul(wert, zahl(60));
    case Zeiteinheit::Sekunden:
        return div(wert, zahl(60));
    default:
        return wert;
    }
}

Decimal zeitVerlassen(const Decimal& gespeichert, const Decimal& getippt, Zeiteinheit e, bool ruesten) {
    if (getippt == inEinheit(gespeichert, e, ruesten))
        return gespeichert;
    return inMinuten(getippt, e);
}

RoutingZeile routingZeile(const RoutingWerte& w, const Decimal& p, Zeiteinheit e) {
    const int d = stellen(e);
    const Decimal pos = p.isZero() ? zahl(1) : p;
    RoutingZeile z;
    z.te = runden(roh(w.te, e), d);
    z.trProPos = runden(div(roh(w.tr, e), pos), d);
    z.summe = runden(div(add(runden(div(w.tr, pos), d), mul(w.q, w.te)), zahl(60)), 4);
    z.gesamt = runden(mul(z.summe, w.satz), 2);
    return z;
}

RoutingSummen routingSummen(const std::vector<RoutingWerte>& zeilen, const Decimal& p, Zeiteinheit e) {
    const int d = stellen(e);
    const Decimal pos = p.isZero() ? zahl(1) : p;
    RoutingSummen s;
    for (const RoutingWerte& w : zeilen) {
        s.te = add(s.te, runden(roh(mul(w.q, w.te), e), d));
        s.tr = add(s.tr, runden(div(roh(w.tr, e), pos), d));
        const Decimal h = runden(div(add(div(w.tr, pos), mul(w.q, w.te)), zahl(60)), 4);
        s.lohnkosten = add(s.lohnkosten, runden(mul(h, w.satz), 2));
    }
    s.lohnkosten = runden(s.lohnkosten, 2);
    return s;
}

namespace {
Decimal satzRuesten(const RoutingWerte& w) { return w.satz3.isZero() ? w.satz : w.satz3; }
}  // namespace

Decimal routingListeGesamt(const RoutingWerte& w, const Decimal& p, Zeiteinheit e) {
    const Decimal pos = p.isZero() ? zahl(1) : p;
    const Decimal t = runden(div(runden(div(w.tr, zahl(60)), 4), pos), stellen(e));
    return add(runden(mul(runden(div(mul(w.q, w.te), zahl(60)), 4), w.satz), 2), runden(mul(t, satzRuesten(w)), 2));
}

Decimal routingListeLohn(const std::vector<RoutingWerte>& zeilen, const Decimal& p) {
    const Decimal pos = p.isZero() ? zahl(1) : p;
    Decimal summe;
    for (const RoutingWerte& w : zeilen) {
        const Decimal ruesten = runden(div(mul(div(w.tr, pos), satzRuesten(w)), zahl(60)), 4);
        summe = add(summe, runden(add(ruesten, mul(runden(div(mul(w.q, w.te), zahl(60)), 4), w.satz)), 2));
    }
    return runden(summe, 2);
}

std::optional<QString> werkerFehler(int werker) {
    if (werker >= 0 && werker <= 4)
        return std::nullopt;
    return QStringLiteral("Anzahl Werker muss zwischen 1 und 4 sein");
}

LohnAktualisierung loehneAktualisieren(db::DataSession& session, const QString& alias, qint64 artnid,
                                       const QString& artikelAlias) {
    namespace S = F::sollzeit;
    namespace A = F::arbeitsschritte;
    LohnAktualisierung out;
    db::Cursor* zeiten = session.cursor(alias);
    if (zeiten) {
        db::Database& db = session.database();
        QHash<qint64, Decimal> saetze;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1", A::arb_nid, A::arb_nstdsatz,
                                          A::kTable)
                                  .arg(db.falseLiteral()));
        while (q.next())
            saetze.insert(q.value(0).toLongLong(), db::fromVariant(q.value(1)).toDecimal());
        const int art = zeiten->fieldIndex(QString::fromUtf8(S::sol_nartid)),
                  arb = zeiten->fieldIndex(QString::fromUtf8(S::sol_narbid)),
                  satz = zeiten->fieldIndex(QString::fromUtf8(S::sol_nstdsatz));
        for (int r = 0; r < zeiten->rowCount(); ++r) {
            if (!zeiten->isVisible(r) || zeiten->value(r, art).toInt() != artnid)
                continue;
            const auto it = saetze.constFind(zeiten->value(r, arb).toInt());
            if (it == saetze.cend()) {
                if (!zeiten->value(r, satz).toDecimal().isZero())
                    zeiten->setValue(r, satz, db::Value::numeric(Decimal(), 2));
                ++out.ohnePreis;
            } else if (zeiten->value(r, satz).toDecimal() != *it) {
                zeiten->setValue(r, satz, db::Value::numeric(*it, 2));
                ++out.angepasst;
            }
        }
    }
    if (out.angepasst > 0)
        if (db::Cursor* art = session.cursor(artikelAlias); art && art->locateById(artnid))
            art->setValue(QString::fromUtf8(F::artikel::art_dpdatum2), db::Value(session.serverTime()));
    out.text = out.angepasst > 1    ? QStringLiteral("Es wurden %1 Löhne angepasst").arg(out.angepasst)
               : out.angepasst == 1 ? QStringLiteral("Es wurde ein Lohn angepasst")
                                    : QStringLiteral("Es wurde kein Lohn angepasst !!");
    if (out.ohnePreis > 0)
        out.text += QStringLiteral("\nZu %1 wurde kein Preis gefunden!!").arg(out.ohnePreis);
    return out;
}

std::vector<SollzeitWerte> fertigungsauftragZeiten(db::DataSession& session, qint64 farid, qint64 artnid) {
    namespace S = F::sollzeit;
    const QString alias = QStringLiteral("curfarzeiten");
    db::OpenSpec spec = db::OpenSpec::byKey(QString::fromUtf8(S::sol_nfarid), farid);
    spec.order = QStringLiteral("%1,%2").arg(QString::fromUtf8(S::sol_npos), QString::fromUtf8(S::sol_nid));
    spec.readOnly = true;
    db::Cursor& quelle = session.openTable(QString::fromUtf8(S::kTable), alias, spec);
    const QSet<QString> eigene = {QString::fromUtf8(S::sol_nid), QString::fromUtf8(S::sol_nfarid), QString::fromUtf8(S::sol_nartid)};
    std::vector<SollzeitWerte> out;
    for (int r = 0; r < quelle.rowCount(); ++r) {
        if (!quelle.isVisible(r))
            continue;
        SollzeitWerte werte;
        for (int f = 0; f < quelle.fieldCount(); ++f)
            if (const QString& name = quelle.fields()[std::size_t(f)].name; !eigene.contains(name))
                werte.emplace_back(name, quelle.value(r, f));
        werte.emplace_back(QString::fromUtf8(S::sol_nartid), db::Value(artnid));
        out.push_back(std::move(werte));
    }
    session.close(alias);
    return out;
}

}  // namespace mivo::articles::costing
