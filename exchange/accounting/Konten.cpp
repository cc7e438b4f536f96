#include "exchange/accounting/Konten.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringList>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// The fields of one line split at ";", a field in double quotes keeping its ";" ("" is one quote).
QStringList felder(const QString& zeile) {
    QStringList out;
    QString feld;
    bool inQuotes = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (c == QLatin1Char('"')) {
            if (inQuotes && i + 1 < zeile.size() && zeile[i + 1] == QLatin1Char('"')) {
                feld += c;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (c == QLatin1Char(';') && !inQuotes) {
            out << feld;
            feld.clear();
        } else {
            feld += c;
        }
    }
    out << feld;
    return out;
}

}  // namespace

QString KontenImportErgebnis::meldung() const {
    return QStringLiteral("%1 neue Konten angelegt\n%2 Konten aktualisiert").arg(neu).arg(aktualisiert);
}

KontenImportErgebnis kontenImportieren(db::DataSession& session, const QByteArray& inhalt) {
    namespace K = F::konten;
    KontenImportErgebnis out;
    QStringDecoder cp1252("windows-1252");
    QString text;
    if (cp1252.isValid())
        text = cp1252.decode(inhalt);
    else
        text = QString::fromLatin1(inhalt);
    QStringList zeilen = text.split(QLatin1Char('\n'));
    if (!zeilen.isEmpty() && zeilen.back().trimmed().isEmpty())
        zeilen.removeLast();
    struct Zeile {
        QString nummer, name;
    };
    std::vector<Zeile> konten;
    for (int i = 0; i < zeilen.size(); ++i) {
        QString z = zeilen[i];
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
        const QStringList f = felder(z);
        const QString nummer = f.value(0).trimmed();
        if (nummer.isEmpty()) {
            out.fehler = QStringLiteral("Zeile %1: Die Kontonummer fehlt.").arg(i + 1);
            return out;
        }
        if (nummer.size() > 10) {
            out.fehler = QStringLiteral("Zeile %1: Die Kontonummer „%2“ ist länger als 10 Zeichen.").arg(i + 1).arg(nummer);
            return out;
        }
        konten.push_back({nummer, f.value(1).trimmed().left(130)});
    }

    db::Database& database = session.database();
    QHash<QString, qint64> vorhanden;  // number → first account of it
    database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", K::kon_nid, K::kon_ckonto, K::kTable,
                              K::kon_nid)
                      .arg(database.falseLiteral()),
                  {}, [&](QSqlQuery& q) {
                      while (q.next()) {
                          const QString nr = q.value(1).toString().trimmed();
                          if (!vorhanden.contains(nr))
                              vorhanden.insert(nr, q.value(0).toLongLong());
                      }
                  });
    try {
        db::Transaction tx(database);
        for (const Zeile& k : konten) {
            const QString name = k.name.left(30);
            if (const auto it = vorhanden.find(k.nummer); it != vorhanden.end()) {
                session.updateWhere(n(K::kTable), {{n(K::kon_cbez), name}}, db::sqlText(u"{} = ?", K::kon_nid), {it.value()});
                ++out.aktualisiert;
            } else {
                const qint64 id = session.insertRow(n(K::kTable), {{n(K::kon_ckonto), k.nummer}, {n(K::kon_cbez), name}, {n(K::kon_nart), 0}});
                vorhanden.insert(k.nummer, id);
                ++out.neu;
            }
        }
        tx.commit();
    } catch (const db::DbError& e) {
        out = {};
        out.fehler = QStringLiteral("Die Konten wurden nicht importiert: %1").arg(QString::fromUtf8(e.what()));
    }
    return out;
}

KontenImportErgebnis kontenImportierenAusDatei(db::DataSession& session, const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        KontenImportErgebnis out;
        out.fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(pfad);
        return out;
    }
    return kontenImportieren(session, f.readAll());
}

}  // namespace mivo::exchange::accounting
