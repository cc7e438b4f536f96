#include "office/documents/ExcelZusatzfelder.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <map>

namespace mivo::office::documents {

namespace {

namespace ZF = mivo::fields::zfelder;
namespace ZW = mivo::fields::zwerte;
namespace ZP = mivo::fields::zpositionen;
namespace AD = mivo::fields::adresse;
namespace AR = mivo::fields::artikel;

struct Feld {
    qint64 id;
    QString name;
};

// The looked-up text of an address or article id, the value itself when there is none.
QString nachgeschlagen(db::Database& db, int tabelle, const QString& wert) {
    const char* table = nullptr;
    const char* key = nullptr;
    const char* text = nullptr;
    if (tabelle == 1) {
        table = AD::kTable, key = AD::adr_nid, text = AD::adr_cmatch;
    } else if (tabelle == 62 || tabelle == 66) {
        table = AR::kTable, key = AR::art_nid, text = AR::art_ckbez;
    } else {
        return wert;
    }
    QSqlQuery& q = db.execCached(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", text, table, key) + db::liveRows(db),
                                 {wert.trimmed().toLongLong()});
    return q.next() ? q.value(0).toString().trimmed() : wert;
}

}  // namespace

QStringList zusatzfeldNamen(db::Database& db) {
    QStringList out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE ", ZF::zfe_cname, ZF::kTable) + db::liveRows(db) +
                          db::sqlText(u" ORDER BY {}, {}", ZF::zfe_norder, ZF::zfe_nid));
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

ExcelTabelle mitZusatzfeldern(db::Database& db, const ExcelTabelle& adressen) {
    std::vector<Feld> felder;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", ZF::zfe_nid, ZF::zfe_cname, ZF::kTable) + db::liveRows(db) +
                              db::sqlText(u" ORDER BY {}, {}", ZF::zfe_norder, ZF::zfe_nid));
        while (q.next())
            felder.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    }
    const int idSpalte = adressen.spalte(QStringLiteral("interne_id"));
    if (felder.empty() || idSpalte < 0)
        return adressen;
    QHash<qint64, int> platz;  // flex field id -> column among the flex columns
    for (std::size_t j = 0; j < felder.size(); ++j)
        platz.insert(felder[j].id, int(j));

    // Flex rows of each address, in the order of their ids: each with its values.
    std::map<qint64, std::map<qint64, std::vector<QString>>> zeilen;
    {
        QSqlQuery q = db.exec(
            db::sqlText(u"SELECT w.{}, f.{}, f.{}, p.{}, p.{} FROM {} w JOIN {} p ON p.{} = w.{} JOIN {} f ON f.{} = w.{} WHERE ", ZW::zwe_cwert,
                        ZF::zfe_nid, ZF::zfe_ntabid, ZP::zpo_nid, ZP::zpo_nadrid, ZW::kTable, ZP::kTable, ZP::zpo_nid, ZW::zwe_nzpoid, ZF::kTable,
                        ZF::zfe_nid, ZW::zwe_nzfeid) +
            db::liveRows(db, "w") + QStringLiteral(" AND ") + db::liveRows(db, "p") + QStringLiteral(" AND ") + db::liveRows(db, "f"));
        while (q.next()) {
            const auto j = platz.constFind(q.value(1).toLongLong());
            if (j == platz.cend())
                continue;
            std::vector<QString>& werte = zeilen[q.value(4).toLongLong()][q.value(3).toLongLong()];
            werte.resize(felder.size());
            werte[std::size_t(*j)] = nachgeschlagen(db, q.value(2).toInt(), q.value(0).toString()).left(30);
        }
    }

    ExcelTabelle out;
    out.spalten = adressen.spalten;
    for (const Feld& f : felder)
        out.spalten.push_back({QStringLiteral("cZusatz%1").arg(f.id), db::FieldType::Character, f.name});
    for (const std::vector<db::Value>& zeile : adressen.zeilen) {
        const auto it = zeilen.find(zeile[std::size_t(idSpalte)].toInt());
        const auto anhaengen = [&](const std::vector<QString>* werte) {
            std::vector<db::Value> neu = zeile;
            for (std::size_t j = 0; j < felder.size(); ++j)
                neu.push_back(werte && j < werte->size() ? db::Value((*werte)[j]) : db::Value(QString()));
            out.zeilen.push_back(std::move(neu));
        };
        if (it == zeilen.end()) {
            anhaengen(nullptr);
            continue;
        }
        for (const auto& [zpo, werte] : it->second)
            anhaengen(&werte);
    }
    return out;
}

}  // namespace mivo::office::documents
