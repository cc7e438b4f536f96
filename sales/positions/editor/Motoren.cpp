#include "sales/positions/editor/Motoren.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;

namespace {

constexpr int kFelder[] = {58, 61, 62, 66};
constexpr int kArtikelFeld = 61;
constexpr int kAdressFeld = 62;
constexpr int kBreite = 15;

// The text a record of `table` shows for an id held as text in a flex value; "KEINER" when
// the id is empty or names no record.
QString verweis(db::Database& db, const QString& wert, const char* table, const char* key, const char* anzeige) {
    bool ok = false;
    const qint64 id = wert.trimmed().toLongLong(&ok);
    if (ok && id != 0) {
        const QVariant text =
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", anzeige, table, key) + db::liveRows(db), {id});
        if (text.isValid())
            return text.toString().trimmed();
    }
    return QStringLiteral("KEINER");
}

}  // namespace

QVector<MotorEintrag> motoren(db::Database& db, qint64 kunde) {
    namespace Zp = F::zpositionen;
    namespace Zw = F::zwerte;
    namespace Zf = F::zfelder;
    QVector<MotorEintrag> liste{MotorEintrag{}};
    if (kunde == 0)
        return liste;

    QVector<qint64> zeilen;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", Zp::zpo_nid, Zp::kTable, Zp::zpo_nadrid) +
                                  db::liveRows(db) + db::sqlText(u" ORDER BY {}", Zp::zpo_nid),
                              {kunde});
        while (q.next())
            zeilen << q.value(0).toLongLong();
    }
    // A customer without motors needs neither the field names nor the values.
    if (zeilen.isEmpty())
        return liste;
    QHash<int, QString> namen;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (58, 61, 62, 66) AND ", Zf::zfe_nid, Zf::zfe_cname,
                                          Zf::kTable, Zf::zfe_nid) +
                              db::liveRows(db));
        while (q.next())
            namen.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    }
    QHash<qint64, QHash<int, QString>> werte;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT w.{}, w.{}, w.{} FROM {} w JOIN {} z ON z.{} = w.{} WHERE z.{} = ? "
                                          u"AND w.{} IN (58, 61, 62, 66) AND ",
                                          Zw::zwe_nzpoid, Zw::zwe_nzfeid, Zw::zwe_cwert, Zw::kTable, Zp::kTable, Zp::zpo_nid,
                                          Zw::zwe_nzpoid, Zp::zpo_nadrid, Zw::zwe_nzfeid) +
                                  db::liveRows(db, "w") + QStringLiteral(" AND ") + db::liveRows(db, "z") +
                                  db::sqlText(u" ORDER BY w.{}", Zw::zwe_nid),
                              {kunde});
        while (q.next()) {
            QHash<int, QString>& zeile = werte[q.value(0).toLongLong()];
            const int feld = q.value(1).toInt();
            if (!zeile.contains(feld))  // the first value of a field counts
                zeile.insert(feld, q.value(2).toString().trimmed());
        }
    }
    for (const qint64 zeile : zeilen) {
        const QHash<int, QString>& w = werte.value(zeile);
        QStringList teile;
        for (const int feld : kFelder) {
            const QString name = namen.value(feld);
            const QString wert = w.value(feld);
            if (feld == kAdressFeld)
                teile << name + QLatin1Char('=') + verweis(db, wert, F::adresse::kTable, F::adresse::adr_nid, F::adresse::adr_cmatch);
            else if (feld == kArtikelFeld)
                teile << name + QLatin1Char('=') + verweis(db, wert, F::artikel::kTable, F::artikel::art_nid, F::artikel::art_ckbez);
            else
                teile << (name + QLatin1Char('=') + wert).leftJustified(kBreite, QLatin1Char(' '), true);
        }
        liste << MotorEintrag{zeile, teile.join(QStringLiteral(" || "))};
    }
    return liste;
}

qint64 motorAuswahl(const QVector<MotorEintrag>& liste, qint64 gespeichert) {
    if (gespeichert <= 0)
        return -1;
    for (const MotorEintrag& e : liste)
        if (e.wert == gespeichert)
            return gespeichert;
    return -1;
}

}  // namespace mivo::sales
