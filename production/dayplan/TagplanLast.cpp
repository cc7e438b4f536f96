#include "production/dayplan/TagplanLast.h"

#include "production/dayplan/Tagplanform.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/ZeitDienste.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <map>

namespace mivo::production::dayplan {

namespace T = mivo::fields::tagplan;
namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace AD = mivo::fields::adresse;
namespace R = mivo::fields::arbeitsschritte;
namespace P = mivo::fields::person;
namespace M = mivo::fields::maschinen;
namespace Z = mivo::fields::katzuordnung;
namespace K = mivo::fields::kategorien;

namespace {

constexpr int kAuftragsordner = 11;
double runden2(double v) { return std::round(v * 100.0) / 100.0; }

QString erstzeile(const QString& text, int laenge) { return text.section(u'\n', 0, 0).trimmed().left(laenge); }

}  // namespace

// Names, order and per-resource capacity, planned minutes and load of the detail rows.
static void zusammenfassen(db::Database& db, const QDate& tag, bool maschinen, Tageslast& out) {
    // Names of the resources, in one read.
    QHash<qint64, QString> namen;
    QStringList ids;
    for (const Lastdetail& d : out.details)
        if (!namen.contains(d.ressource)) {
            namen.insert(d.ressource, QString());
            ids << QString::number(d.ressource);
        }
    if (!ids.isEmpty()) {
        const QString liste = ids.join(u',');
        QSqlQuery q = maschinen ? db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%1)", M::mas_nid, M::mas_cbez, M::kTable, M::mas_nid).arg(liste))
                                : db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (%1)", P::per_nid, P::per_cnachname, P::per_cvorname, P::kTable,
                                                      P::per_nid)
                                              .arg(liste));
        while (q.next())
            namen.insert(q.value(0).toLongLong(), maschinen ? q.value(1).toString().trimmed()
                                                             : q.value(1).toString().trimmed() + QStringLiteral(", ") + q.value(2).toString().trimmed());
    }
    for (Lastdetail& d : out.details)
        d.resource = namen.value(d.ressource);
    std::stable_sort(out.details.begin(), out.details.end(), [](const Lastdetail& a, const Lastdetail& b) {
        if (a.sortierung != b.sortierung)
            return a.sortierung < b.sortierung;
        if (a.auftragpos != b.auftragpos)
            return a.auftragpos < b.auftragpos;
        return a.resource < b.resource;
    });
    // Per resource: capacity, planned minutes and load, the resources by name.
    QHash<qint64, double> minuten;
    QHash<qint64, int> spaetesterStart;
    std::vector<qint64> reihenfolge;
    for (const Lastdetail& d : out.details) {
        if (!minuten.contains(d.ressource))
            reihenfolge.push_back(d.ressource);
        minuten[d.ressource] += d.vorgabezeit;
        if (maschinen && !d.startzeit.isEmpty())
            if (const int m = startMinuten(d.startzeit); m > 0 || (m == 0 && d.startzeit != u":"))
                spaetesterStart[d.ressource] = std::max(spaetesterStart.value(d.ressource, 0), m);
    }
    std::sort(reihenfolge.begin(), reihenfolge.end(), [&](qint64 a, qint64 b) {
        const QString &na = namen[a], &nb = namen[b];
        return na != nb ? na < nb : a < b;
    });
    const zeit::ZeitDienste& dienste = zeit::zeitDienste();
    for (const qint64 id : reihenfolge) {
        Lastgitterzeile z;
        z.ressource = id;
        z.name = namen.value(id);
        z.kapazitaet = maschinen ? (dienste.wotag ? dienste.wotag(db, tag, {}, 0, id).zeile().stunden : 0.0) : werkerKapazitaet(db, id, tag);
        if (z.kapazitaet != 0) {
            z.geplant = runden2(minuten[id] / 60.0);
            z.auslastung = runden2(minuten[id] / (z.kapazitaet * 60.0) * 100.0);
        }
        z.rot = z.geplant > z.kapazitaet;
        out.zeilen.push_back(z);
    }
    if (maschinen)
        for (Lastdetail& d : out.details) {
            const auto s = spaetesterStart.constFind(d.ressource);
            d.belegtBis = s == spaetesterStart.constEnd()
                              ? QStringLiteral("00:00")
                              : QTime(0, 0).addSecs(qint64((s.value() + std::llround(d.vorgabezeit)) % 1440) * 60).toString(QStringLiteral("hh:mm"));
        }
}

QString Lastgitterzeile::auslastungText() const { return QString::number(auslastung, 'f', 2) + QStringLiteral(" %"); }

std::vector<Lastdetail> Tageslast::detailsVon(qint64 ressource) const {
    std::vector<Lastdetail> out;
    for (const Lastdetail& d : details)
        if (d.ressource == ressource)
            out.push_back(d);
    std::stable_sort(out.begin(), out.end(), [](const Lastdetail& a, const Lastdetail& b) { return a.sortierung < b.sortierung; });
    return out;
}

double werkerKapazitaet(db::Database& db, qint64 person, const QDate& tag) {
    const zeit::ZeitDienste& dienste = zeit::zeitDienste();
    if (!dienste.wotag || person <= 0)
        return 0;
    const double stunden = dienste.wotag(db, tag, {}, person, 0).zeile().stunden;
    if (!dienste.checkurlaub)
        return stunden;
    const zeit::Tageszustand z = dienste.checkurlaub(db, person, tag, stunden, {});
    const double abwesend = z.utype3 != 0 ? std::min(z.fehlstunden, stunden) : 0.0;
    return std::max(0.0, stunden - abwesend);
}

Tageslast tageslast(db::Database& db, const QDate& tag, Lastsicht sicht, qint64 werk, bool toblin) {
    const bool maschinen = sicht == Lastsicht::Maschinen;
    const QString f = db.falseLiteral();
    // One EXISTS over the filings, so an order in several folders counts once.
    QString ordner;
    QVariantList params{tag};
    if (!toblin || werk > 0) {
        ordner = db::sqlText(u" AND EXISTS (SELECT 1 FROM {} z JOIN {} k ON k.{} = z.{} AND k.\"row_deleted\" = %1 WHERE z.{} = a.{} "
                             u"AND k.{} = %2 AND z.\"row_deleted\" = %1",
                             Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, A::auf_nid, K::kat_ntyp)
                     .arg(f)
                     .arg(kAuftragsordner);
        if (werk > 0) {
            ordner += db::sqlText(u" AND k.{} = ?", K::kat_nwerid);
            params << werk;
        }
        ordner += u')';
    }
    if (toblin && maschinen)
        ordner += db::sqlText(u" AND a.{} <> 0", A::auf_nadrid);
    const QString sql =
        db::sqlText(u"SELECT t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, d.{}, d.{}, a.{}, r.{}, s.{} "
                    u"FROM {} t JOIN {} d ON d.{} = t.{} AND d.\"row_deleted\" = %1 JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} r ON r.{} = a.{} AND r.\"row_deleted\" = %1 LEFT JOIN {} s ON s.{} = t.{} AND s.\"row_deleted\" = %1 "
                    u"WHERE t.{} = ? AND t.\"row_deleted\" = %1",
                    T::tag_nid, T::tag_nperid1, T::tag_nperid2, T::tag_nperid3, T::tag_nperid4, T::tag_nmasid, T::tag_nsoll, T::tag_nsoll2,
                    T::tag_nsort, T::tag_tstart, D::adt_npos, D::adt_mpos, A::auf_cfaufnr, AD::adr_cmatch, R::arb_cbez, T::kTable, D::kTable,
                    D::adt_nid, T::tag_nadtid, A::kTable, A::auf_nid, D::adt_naufid, AD::kTable, AD::adr_nid, A::auf_nadrid, R::kTable,
                    R::arb_nid, T::tag_narbid, T::tag_dfert)
            .arg(f) +
        ordner;
    Tageslast out;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        Lastdetail d;
        d.tagid = q.value(0).toLongLong();
        d.gesamtzeit = q.value(6).toDouble();
        d.vorgabezeit = q.value(7).toDouble();
        d.sortierung = q.value(8).toInt();
        d.startzeit = q.value(9).toString().trimmed();
        d.auftragpos = (q.value(12).toString().trimmed() + u'/' + q.value(10).toString().trimmed()).left(30);
        d.produkt = erstzeile(q.value(11).toString(), 80);
        d.kunde = q.value(13).toString().trimmed();
        d.arbeitsschritt = q.value(14).toString().trimmed();
        if (maschinen) {
            if (const qint64 m = q.value(5).toLongLong(); m > 0) {
                d.ressource = m;
                out.details.push_back(d);
            }
            continue;
        }
        for (int i = 1; i <= 4; ++i)
            if (const qint64 p = q.value(i).toLongLong(); p > 0) {
                Lastdetail je = d;
                je.ressource = p;
                out.details.push_back(je);
            }
    }
    zusammenfassen(db, tag, maschinen, out);
    return out;
}

Tageslast projekttageslast(db::Database& db, const QDate& tag) {
    const QString sql =
        db::sqlText(u"SELECT t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, a.{}, a.{}, r.{} FROM {} t JOIN {} a ON a.{} = t.{} AND a.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} r ON r.{} = a.{} AND r.\"row_deleted\" = %1 WHERE t.{} = ? AND t.\"row_deleted\" = %1",
                    T::tag_nid, T::tag_nperid1, T::tag_nperid2, T::tag_nperid3, T::tag_nperid4, T::tag_nsoll, T::tag_nsoll2, T::tag_nsort,
                    T::tag_tstart, A::auf_cfaufnr, A::auf_cbetreff, AD::adr_cmatch, T::kTable, A::kTable, A::auf_nid, T::tag_naufid, AD::kTable,
                    AD::adr_nid, A::auf_nadrid, T::tag_dfert)
            .arg(db.falseLiteral());
    Tageslast out;
    QSqlQuery q = db.exec(sql, {tag});
    while (q.next()) {
        Lastdetail d;
        d.tagid = q.value(0).toLongLong();
        d.gesamtzeit = q.value(5).toDouble();
        d.vorgabezeit = q.value(6).toDouble();
        d.sortierung = q.value(7).toInt();
        d.startzeit = q.value(8).toString().trimmed();
        d.auftragpos = q.value(9).toString().trimmed();
        d.produkt = q.value(10).toString().trimmed();
        d.kunde = q.value(11).toString().trimmed();
        for (int i = 1; i <= 4; ++i)
            if (const qint64 p = q.value(i).toLongLong(); p > 0) {
                Lastdetail je = d;
                je.ressource = p;
                out.details.push_back(je);
            }
    }
    zusammenfassen(db, tag, false, out);
    return out;
}

}  // namespace mivo::production::dayplan
