#include "articles/bom/Bestellstatus.h"

#include "articles/Rechnen.h"
#include "frame/core/AppEvents.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
namespace bdt = mivo::fields::bestelldetails;
namespace bes = mivo::fields::bestell;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

Decimal dez(const db::Cursor& c, const char* f) { return c.value(n(f)).toDecimal(); }

void setzen(db::Cursor& c, const char* feld, const Decimal& wert) {
    const int i = c.fieldIndex(n(feld));
    const int stellen = c.fields()[std::size_t(i)].decimals;
    c.setValue(c.position(), i, db::Value::numeric(runden(wert, stellen), stellen));
}

bool vollstaendig(const Einkaufsposition& p) { return sub(p.geliefert, p.zurueck) >= p.bestellt; }

}  // namespace

bool bestellartWaehlen(db::DataSession& session, int artWahl, const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l || l->eof() || l->bof())
        return false;
    if (artWahl > kBestellKeine) {
        setzen(*l, stu::stu_nbmenge, dez(*l, stu::stu_nmenge));
        setzen(*l, stu::stu_nbbreit, dez(*l, stu::stu_nbreit));
        setzen(*l, stu::stu_nbhoch, dez(*l, stu::stu_nhoch));
        setzen(*l, stu::stu_nbtief, dez(*l, stu::stu_ntief));
        setzen(*l, stu::stu_nbdick, dez(*l, stu::stu_ndick));
        l->setValue(n(stu::stu_lbeskz), db::Value(true));
        db::Database& db = session.database();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", art::art_nbhoch, art::art_nbbreit, art::art_nsaege,
                                          art::kTable, art::art_nid),
                              {l->value(n(stu::stu_nuartid)).toInt()});
        if (q.next()) {
            const Decimal lager = db::fromVariant(q.value(0)).toDecimal(), breite = db::fromVariant(q.value(1)).toDecimal();
            if (!lager.isZero()) {
                setzen(*l, stu::stu_nbhoch, lager);
                const Decimal schnitt = add(dez(*l, stu::stu_nhoch), db::fromVariant(q.value(2)).toDecimal());
                setzen(*l, stu::stu_nbmenge, div(mul(dez(*l, stu::stu_nmenge), schnitt), lager));
                if (!breite.isZero())
                    setzen(*l, stu::stu_nbbreit, breite);
            }
        }
    } else {
        l->setValue(n(stu::stu_lbeskz), db::Value(false));
        l->setValue(n(stu::stu_nbdtid), db::Value(qint64(0)));
        l->setValue(n(stu::stu_nadtid2), db::Value(qint64(0)));
    }
    return true;
}

int zustandsCode(const std::vector<Einkaufsposition>& positionen) {
    if (positionen.empty())
        return 1;
    int code = 2;
    const bool offen = std::any_of(positionen.begin(), positionen.end(), [](const auto& p) { return !p.platziert; });
    const bool platziert = std::any_of(positionen.begin(), positionen.end(), [](const auto& p) { return p.platziert; });
    if (!offen)
        code = 3;
    else if (platziert)
        code = 5;
    const bool alle = std::all_of(positionen.begin(), positionen.end(), [](const auto& p) { return p.erledigt && vollstaendig(p); });
    const bool einige = std::any_of(positionen.begin(), positionen.end(), [](const auto& p) { return p.erledigt || vollstaendig(p); });
    if (alle)
        code = 4;
    else if (einige)
        code = 6;
    return code;
}

Bestellzustand bestellzustand(db::Database& db, qint64 stuid, const QString& anfragen, qint64 nbdtid) {
    QVariantList ids;
    for (const QString& t : anfragen.split(QRegularExpression(QStringLiteral("[\\\\\\s]+")), Qt::SkipEmptyParts))
        if (bool ok = false; t.toLongLong(&ok) > 0 && ok)
            ids << t.toLongLong();
    const QString kopf = db::sqlText(u"SELECT d.{}, b.{}, b.{}, b.{}, d.{}, d.{}, d.{} FROM {} d JOIN {} b ON b.{} = d.{} "
                                     u"WHERE d.\"row_deleted\" = %1 AND b.\"row_deleted\" = %1 AND ",
                                     bdt::bdt_nid, bes::bes_nstatus, bes::bes_lbestellt, bes::bes_lerledigt, bdt::bdt_nmenge,
                                     bdt::bdt_nmenge2, bdt::bdt_nmenge3, bdt::kTable, bes::kTable, bes::bes_nid, bdt::bdt_nbesid)
                             .arg(db.falseLiteral());
    const auto lesen = [&](const QString& sql, const QVariantList& p, auto&& mit) {
        QSqlQuery q = db.exec(kopf + sql, p);
        while (q.next())
            mit(q.value(0).toLongLong(),
                Einkaufsposition{q.value(1).toInt(), q.value(2).toBool(), q.value(3).toBool(), db::fromVariant(q.value(4)).toDecimal(),
                                 db::fromVariant(q.value(5)).toDecimal(), db::fromVariant(q.value(6)).toDecimal()});
    };
    QString wo = db::sqlText(u"(d.{} = ?", bdt::bdt_nstuid);
    QVariantList p{stuid};
    if (!ids.isEmpty()) {
        wo += db::sqlText(u" OR d.{} IN (", bdt::bdt_nid) + db::placeholders(ids.size()) + QStringLiteral(")");
        p += ids;
    }
    wo += QStringLiteral(")");
    std::vector<Einkaufsposition> bestellungen, anfragenListe;
    QSet<qint64> gesehen;
    lesen(wo, p, [&](qint64 id, const Einkaufsposition& e) {
        if (gesehen.contains(id))
            return;
        gesehen.insert(id);
        if (e.status == 0)
            bestellungen.push_back(e);
        else if (e.status == 1)
            anfragenListe.push_back(e);
    });
    Bestellzustand z;
    z.bs = zustandsCode(bestellungen);
    z.pa = zustandsCode(anfragenListe);
    if (bestellungen.empty() && anfragenListe.empty() && nbdtid != 0)
        lesen(db::sqlText(u"d.{} = ?", bdt::bdt_nid), {nbdtid}, [&](qint64, const Einkaufsposition& e) {
            int code = 2;
            if (e.platziert)
                code = 3;
            if (e.erledigt || e.geliefert >= e.bestellt)
                code = 4;
            if (e.status == 1)
                z.pa = code;
            else if (e.status == 0)
                z.bs = code;
        });
    return z;
}

void bestellStatus(db::DataSession& session, const QString& cursorAlias) {
    db::Cursor* c = session.cursor(cursorAlias);
    if (!c || c->rowCount() == 0)
        return;
    const int markiert = c->fieldIndex(n(stu::stu_lbeskz)), id = c->fieldIndex(n(stu::stu_nid));
    const int pa = c->fieldIndex(QStringLiteral("pa")), bs = c->fieldIndex(QStringLiteral("bs"));
    const int anfragen = c->fieldIndex(n(stu::stu_manfragen)), nbdtid = c->fieldIndex(n(stu::stu_nbdtid));
    db::Database& db = session.database();
    bool gemeldet = false;
    for (int r = 0; r < c->rowCount(); ++r) {
        if (!c->value(r, markiert).toBool())
            continue;
        if (!gemeldet) {
            frame::setStatusText(QStringLiteral("Status prüfen"));
            gemeldet = true;
        }
        const Bestellzustand z = bestellzustand(db, c->value(r, id).toInt(), anfragen >= 0 ? c->value(r, anfragen).toString() : QString(),
                                                c->value(r, nbdtid).toInt());
        c->setValue(r, pa, db::Value(QStringLiteral("image%1").arg(z.pa)));
        c->setValue(r, bs, db::Value(QStringLiteral("image%1").arg(z.bs)));
    }
    if (gemeldet)
        frame::setStatusText(QString());
}

}  // namespace mivo::articles::bom
