#include "production/dayplan/Werkerlast.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "production/dayplan/Werkerkapazitaet.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QTime>

#include <algorithm>
#include <map>

namespace mivo::production::dayplan {

namespace G = mivo::fields::tagplan;
namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace R = mivo::fields::adresse;
namespace S = mivo::fields::arbeitsschritte;
namespace M = mivo::fields::maschinen;
namespace P = mivo::fields::person;
namespace K = mivo::fields::kategorien;
namespace Z = mivo::fields::katzuordnung;

namespace {

constexpr int kAuftragsordner = 11;

QString ersteZeile(const QString& text) {
    const QString z = text.section(QLatin1Char('\n'), 0, 0);
    return z.endsWith(QLatin1Char('\r')) ? z.chopped(1).left(80) : z.left(80);
}

// The day plans of the date as one read, with their position (or none, per order), order,
// customer and work step.
QString tagesplaeneSql(const db::Database& db, bool mitWerk, Lastquelle quelle) {
    const QString live = db.falseLiteral();
    const QString spalten = db::sqlText(u"SELECT t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, a.{}, ", G::tag_nid, G::tag_nperid1,
                                        G::tag_nperid2, G::tag_nperid3, G::tag_nperid4, G::tag_nmasid, G::tag_tstart, G::tag_nsoll,
                                        G::tag_nsoll2, G::tag_nsort, A::auf_cfaufnr);
    const QString woher =
        quelle == Lastquelle::Positionen
            ? db::sqlText(u"d.{}, d.{}, r.{}, s.{}, m.{} FROM {} t JOIN {} d ON d.{} = t.{} AND d.\"row_deleted\" = %1 "
                          u"JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = %1 ",
                          D::adt_npos, D::adt_mpos, R::adr_cmatch, S::arb_cbez, M::mas_cbez, G::kTable, D::kTable, D::adt_nid, G::tag_nadtid,
                          A::kTable, A::auf_nid, D::adt_naufid)
            : db::sqlText(u"'', a.{}, r.{}, s.{}, m.{} FROM {} t JOIN {} a ON a.{} = t.{} AND a.\"row_deleted\" = %1 ", A::auf_cbetreff,
                          R::adr_cmatch, S::arb_cbez, M::mas_cbez, G::kTable, A::kTable, A::auf_nid, G::tag_naufid);
    QString sql = spalten +
                  (woher + db::sqlText(u"LEFT JOIN {} r ON r.{} = a.{} AND r.\"row_deleted\" = %1 "
                                       u"LEFT JOIN {} s ON s.{} = t.{} AND s.\"row_deleted\" = %1 LEFT JOIN {} m ON m.{} = t.{} AND m.\"row_deleted\" = %1 "
                                       u"WHERE t.{} = ? AND t.\"row_deleted\" = %1",
                                       R::kTable, R::adr_nid, A::auf_nadrid, S::kTable, S::arb_nid, G::tag_narbid, M::kTable, M::mas_nid,
                                       G::tag_nmasid, G::tag_dfert))
                      .arg(live);
    if (mitWerk)
        // EXISTS: an order filed in two folders of the unit counts once.
        sql += db::sqlText(u" AND EXISTS (SELECT 1 FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = a.{} AND k.{} = %2 AND k.{} = ? "
                           u"AND z.\"row_deleted\" = %1 AND k.\"row_deleted\" = %1)",
                           Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, A::auf_nid, K::kat_ntyp, K::kat_nwerid)
                   .arg(live)
                   .arg(kAuftragsordner);
    // The keys alone order the read cheaply; the rows are sorted by order and position afterwards.
    return sql + db::sqlText(u" ORDER BY t.{}, t.{}", G::tag_nsort, G::tag_nid);
}

QHash<qint64, QString> personenNamen(db::Database& db, const QList<qint64>& ids) {
    QHash<qint64, QString> out;
    if (ids.isEmpty())
        return out;
    QVariantList werte;
    for (qint64 id : ids)
        werte << id;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (", P::per_nid, P::per_cnachname, P::per_cvorname, P::kTable,
                                      P::per_nid) +
                              db::placeholders(werte.size()) + QLatin1Char(')'),
                          werte);
    while (q.next())
        out.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed() + QStringLiteral(", ") + q.value(2).toString().trimmed());
    return out;
}

int minutenDesTages(const QString& zeit) {
    const QTime t = QTime::fromString(zeit.trimmed(), QStringLiteral("HH:mm"));
    return t.isValid() ? t.hour() * 60 + t.minute() : -1;
}

}  // namespace

QString auslastungText(double prozent) { return QString::asprintf("%7.2f %%", prozent); }

QString uhrzeitPlus(const QString& start, double minuten) {
    const int von = minutenDesTages(start);
    if (von < 0)
        return {};
    const int bis = ((von + int(std::lround(minuten))) % 1440 + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(bis / 60, 2, 10, QLatin1Char('0')).arg(bis % 60, 2, 10, QLatin1Char('0'));
}

std::vector<Lastzeile> Werkerlast::details(qint64 wer) const {
    std::vector<Lastzeile> out;
    for (const Lastzeile& z : zeilen)
        if (z.wer == wer)
            out.push_back(z);
    std::stable_sort(out.begin(), out.end(), [](const Lastzeile& a, const Lastzeile& b) { return a.sortierung < b.sortierung; });
    return out;
}

Werkerlast lastAufbauen(db::Database& db, const QDate& tag, Lastansicht ansicht, qint64 werid, Lastquelle quelle) {
    Tageskapazitaet kapazitaet(db);
    return lastAufbauen(db, tag, ansicht, werid, kapazitaet, quelle);
}

Werkerlast lastAufbauen(db::Database& db, const QDate& tag, Lastansicht ansicht, qint64 werid, Tageskapazitaet& kapazitaet,
                        Lastquelle quelle) {
    Werkerlast last;
    last.ansicht = ansicht;
    if (!tag.isValid())
        return last;
    QVariantList werte{db::toStorage(db.engine(), {QString::fromUtf8(G::tag_dfert), db::FieldType::Date}, db::Value(tag))};
    if (werid != 0)
        werte << werid;
    QSqlQuery q = db.exec(tagesplaeneSql(db, werid != 0, quelle), werte);
    const bool proAuftrag = quelle == Lastquelle::Auftraege;
    struct Auftragsteil {
        QString auftragpos, arbeitsschritt, kunde, produkt, startzeit;
        double gesamt = 0, vorgabe = 0;
        int sort = 0;
        qint64 tagid = 0;
    };
    const bool maschinen = ansicht == Lastansicht::Maschine;
    QList<qint64> personen;
    QSet<qint64> gesehen;
    std::vector<std::pair<qint64, Auftragsteil>> roh;  // (person or machine, row)
    QHash<qint64, QString> maschinenNamen;
    while (q.next()) {
        Auftragsteil t;
        t.tagid = q.value(0).toLongLong();
        t.startzeit = q.value(6).toString().trimmed();
        t.gesamt = q.value(7).toDouble();
        t.vorgabe = q.value(8).toDouble();
        t.sort = q.value(9).toInt();
        t.auftragpos = proAuftrag ? q.value(10).toString().trimmed()
                                  : (q.value(10).toString().trimmed() + QLatin1Char('/') + q.value(11).toString().trimmed()).left(30);
        t.produkt = proAuftrag ? q.value(12).toString().trimmed() : ersteZeile(q.value(12).toString());
        t.kunde = q.value(13).toString().trimmed();
        t.arbeitsschritt = q.value(14).toString().trimmed();
        if (maschinen) {
            const qint64 m = q.value(5).toLongLong();
            if (m > 0) {
                maschinenNamen.insert(m, q.value(15).toString().trimmed());
                roh.emplace_back(m, t);
            }
            continue;
        }
        for (int slot = 1; slot <= 4; ++slot) {
            const qint64 p = q.value(slot).toLongLong();
            if (p <= 0)
                continue;
            roh.emplace_back(p, t);
            if (!gesehen.contains(p)) {
                gesehen.insert(p);
                personen << p;
            }
        }
    }
    const QHash<qint64, QString> namen = maschinen ? maschinenNamen : personenNamen(db, personen);
    if (!maschinen)
        kapazitaet.vorrat(personen, tag);

    std::map<qint64, Lastsumme> summen;  // by id
    std::map<qint64, std::pair<int, QString>> spaetester;  // machine: latest start and its end
    for (const auto& [wer, t] : roh) {
        Lastsumme& s = summen[wer];
        if (s.wer == 0) {
            s.wer = wer;
            s.name = namen.value(wer);
            s.kapazitaet = maschinen ? kapazitaet.stunden(0, wer, tag) : kapazitaet.stunden(wer, 0, tag);
        }
        s.geplant += t.vorgabe;  // minutes until the pass below
        if (maschinen) {
            const int start = minutenDesTages(t.startzeit);
            auto& sp = spaetester.try_emplace(wer, -1, QStringLiteral("00:00")).first->second;
            if (start > sp.first)
                sp = {start, uhrzeitPlus(t.startzeit, t.vorgabe)};
        }
    }
    for (auto& [wer, s] : summen) {
        const double minuten = s.kapazitaet != 0 ? s.geplant : 0;
        const double prozent = s.kapazitaet != 0 ? minuten / (s.kapazitaet * 60.0) * 100.0 : 0;
        s.geplant = minuten / 60.0;
        s.prozent = prozent;
        s.auslastung = auslastungText(prozent);
        s.rest = s.kapazitaet - s.geplant;
        s.rot = s.geplant > s.kapazitaet;
        if (maschinen)
            s.belegtBis = spaetester[wer].second;
        last.summe.push_back(s);
    }
    for (const auto& [wer, t] : roh) {
        const Lastsumme& s = summen[wer];
        Lastzeile z;
        z.tagid = t.tagid;
        z.wer = wer;
        z.name = s.name;
        z.kapazitaet = s.kapazitaet;
        z.geplant = s.geplant;
        z.rest = s.rest;
        z.auslastung = s.auslastung;
        z.belegtBis = s.belegtBis;
        z.auftragpos = t.auftragpos;
        z.arbeitsschritt = t.arbeitsschritt;
        z.kunde = t.kunde;
        z.produkt = t.produkt;
        z.startzeit = t.startzeit;
        z.gesamtzeit = t.gesamt;
        z.vorgabezeit = t.vorgabe;
        z.sortierung = t.sort;
        last.zeilen.push_back(std::move(z));
    }
    std::stable_sort(last.zeilen.begin(), last.zeilen.end(), [](const Lastzeile& a, const Lastzeile& b) {
        if (a.sortierung != b.sortierung)
            return a.sortierung < b.sortierung;
        if (a.auftragpos != b.auftragpos)
            return a.auftragpos < b.auftragpos;
        return a.name < b.name;
    });
    return last;
}

}  // namespace mivo::production::dayplan
