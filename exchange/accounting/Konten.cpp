#include "exchange/accounting/Konten.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/ini/Cp1252.h"
#include "platform/os/Textzeilen.h"
#include "schema/Fields.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QSqlQuery>

#include <array>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// The first two fields of a line split at ";", a field in double quotes keeping its ";" (""
// is one quote); the fields after them are not needed. Nothing when a quote is left open: the
// line was cut off or damaged.
std::optional<std::array<QString, 2>> felder(QStringView zeile) {
    std::array<QString, 2> out;
    if (!zeile.contains(u'"')) {
        const qsizetype a = zeile.indexOf(u';');
        out[0] = zeile.left(a < 0 ? zeile.size() : a).toString();
        if (a >= 0) {
            const qsizetype b = zeile.indexOf(u';', a + 1);
            out[1] = zeile.mid(a + 1, b < 0 ? -1 : b - a - 1).toString();
        }
        return out;
    }
    std::size_t feld = 0;
    bool inQuotes = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (c == u'"') {
            if (inQuotes && i + 1 < zeile.size() && zeile[i + 1] == u'"') {
                if (feld < out.size())
                    out[feld] += c;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (c == u';' && !inQuotes) {
            ++feld;
        } else if (feld < out.size()) {
            out[feld] += c;
        }
    }
    if (inQuotes)
        return std::nullopt;
    return out;
}

class Schreiber {
public:
    explicit Schreiber(db::DataSession& session) : session_(session) {
        namespace K = F::konten;
        db::Database& database = session.database();
        database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", K::kon_nid, K::kon_ckonto, K::kTable,
                                  K::kon_nid)
                          .arg(database.falseLiteral()),
                      {}, [&](QSqlQuery& q) {
                          const db::Row row(q);
                          while (q.next()) {
                              const QString nr = row.text(K::kon_ckonto).trimmed();
                              if (!vorhanden_.contains(nr))
                                  vorhanden_.insert(nr, row.id(K::kon_nid));
                          }
                      });
    }

    void schreiben(const Kontozeile& k, KontenImportErgebnis& out) {
        namespace K = F::konten;
        if (k.name.isEmpty()) {
            // A damaged line: renaming an account to nothing would lose its name.
            if (out.nichtUebernommen.size() < KontenImportErgebnis::kMaxGenannt)
                out.nichtUebernommen << QStringLiteral("Zeile %1: Konto %2 ohne Bezeichnung, nicht übernommen").arg(k.zeile).arg(k.nummer);
            ++out.nichtUebernommenAnzahl;
            return;
        }
        const QString name = k.name.left(30);
        if (const auto it = vorhanden_.constFind(k.nummer); it != vorhanden_.cend()) {
            session_.updateWhere(n(K::kTable), {{n(K::kon_cbez), name}}, db::sqlText(u"{} = ?", K::kon_nid), {it.value()});
            ++out.aktualisiert;
        } else {
            const qint64 id = session_.insertRow(n(K::kTable), {{n(K::kon_ckonto), k.nummer}, {n(K::kon_cbez), name}, {n(K::kon_nart), 0}});
            vorhanden_.insert(k.nummer, id);
            ++out.neu;
        }
    }

private:
    db::DataSession& session_;
    QHash<QString, qint64> vorhanden_;  // number → first account of it
};

KontenImportErgebnis importieren(db::DataSession& session, QIODevice& quelle) {
    KontenImportErgebnis out;
    try {
        db::Transaction tx(session.database());
        Schreiber schreiber(session);
        if (auto fehler = kontenLesen(quelle, [&](const Kontozeile& k) {
                schreiber.schreiben(k, out);
                return true;
            })) {
            out = {};
            out.fehler = *fehler;
            return out;  // rolled back
        }
        tx.commit();
    } catch (const db::DbError& e) {
        out = {};
        out.fehler = QStringLiteral("Die Konten wurden nicht importiert: %1").arg(QString::fromUtf8(e.what()));
    }
    return out;
}

}  // namespace

QString KontenImportErgebnis::meldung() const {
    QString t = QStringLiteral("%1 neue Konten angelegt\n%2 Konten aktualisiert").arg(neu).arg(aktualisiert);
    for (const QString& z : nichtUebernommen)
        t += QLatin1Char('\n') + z;
    if (const int weitere = nichtUebernommenAnzahl - int(nichtUebernommen.size()); weitere > 0)
        t += QStringLiteral("\n… und %1 weitere Zeilen nicht übernommen").arg(weitere);
    return t;
}

std::optional<QString> kontenLesen(QIODevice& quelle, const std::function<bool(const Kontozeile&)>& zeile) {
    os::Textzeilen zeilen(quelle, os::kSatzdateiRegeln);
    Kontozeile k;
    QString text;
    while (zeilen.naechste()) {
        k.zeile = int(zeilen.nummer());
        ini::decodeUtf8OrCp1252(zeilen.zeile(), text);
        const auto f = felder(text);
        if (!f)
            return QStringLiteral("Zeile %1: Ein Anführungszeichen ist nicht geschlossen.").arg(k.zeile);
        k.nummer = (*f)[0].trimmed();
        if (k.nummer.isEmpty())
            return QStringLiteral("Zeile %1: Die Kontonummer fehlt.").arg(k.zeile);
        if (k.nummer.size() > 10)
            return QStringLiteral("Zeile %1: Die Kontonummer „%2“ ist länger als 10 Zeichen.").arg(k.zeile).arg(k.nummer);
        k.name = (*f)[1].trimmed().left(130);
        if (!zeile(k))
            return std::nullopt;
    }
    if (!zeilen.fehler().isEmpty())
        return zeilen.fehler();
    return std::nullopt;
}

KontenImportErgebnis kontenImportieren(db::DataSession& session, const QByteArray& inhalt) {
    QByteArray kopie = inhalt;  // shared, not copied
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    return importieren(session, puffer);
}

KontenImportErgebnis kontenImportierenAusDatei(db::DataSession& session, const QString& pfad) {
    QFile f(pfad);
    if (const auto fehler = os::textdateiOeffnen(f)) {
        KontenImportErgebnis out;
        out.fehler = *fehler;
        return out;
    }
    return importieren(session, f);
}

}  // namespace mivo::exchange::accounting
