#include "masters/exchange/Serienbrief.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::masters::exchange {

namespace AN = mivo::fields::anschrift;
namespace AD = mivo::fields::adresse;
namespace KO = mivo::fields::kommunikation;

namespace {

QString live(db::Database& db, const char* alias) {
    return QStringLiteral("%1.\"row_deleted\" = %2").arg(QString::fromLatin1(alias), db.falseLiteral());
}

QVariantList idListe(const std::vector<qint64>& ids) {
    QVariantList p;
    for (qint64 id : ids)
        p << id;
    return p;
}

}  // namespace

Serienbriefdaten serienbriefDaten(db::Database& db, const std::vector<Listenzeile>& markiert) {
    Serienbriefdaten out;
    if (markiert.empty())
        return out;
    std::vector<qint64> ids;
    for (const Listenzeile& z : markiert)
        ids.push_back(z.adrid);
    QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{} FROM {} a WHERE a.{} IN (%1) AND %2 ORDER BY a.{}, a.{}",
                                      AN::ans_nadrid, AN::ans_nstans, AN::ans_mans, AN::ans_cbranrede, AN::ans_lsbrief, AN::kTable,
                                      AN::ans_nadrid, AN::ans_nadrid, AN::ans_nstans)
                              .arg(db::placeholders(int(ids.size())), live(db, "a")),
                          idListe(ids));
    struct Block {
        int stans;
        QString anschrift, anrede;
        bool brief;
    };
    QHash<qint64, std::vector<Block>> bloecke;
    QSet<QPair<qint64, int>> gesehen;
    while (q.next()) {
        const qint64 adr = q.value(0).toLongLong();
        const int stans = q.value(1).toInt();
        // One row per address and kind of block.
        if (gesehen.contains({adr, stans}))
            continue;
        gesehen.insert({adr, stans});
        bloecke[adr].push_back({stans, q.value(2).toString(), q.value(3).toString().trimmed(), q.value(4).toBool()});
    }
    for (const Listenzeile& z : markiert)
        for (const Block& b : bloecke.value(z.adrid))
            (b.brief ? out.mitBrief : out.ohneBrief).push_back({z.adrid, z.lfdnr, b.stans, b.anschrift, b.anrede, z.spalten, false});
    return out;
}

std::vector<Briefzeile> briefe(const Serienbriefdaten& daten) {
    std::vector<Briefzeile> out = daten.mitBrief;
    for (const Briefzeile& z : daten.ohneBrief)
        if (z.auswahl)
            out.push_back(z);
    std::stable_sort(out.begin(), out.end(), [](const Briefzeile& a, const Briefzeile& b) { return a.lfdnr < b.lfdnr; });
    QSet<QPair<qint64, int>> gesehen;
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const Briefzeile& z) {
                                 if (gesehen.contains({z.adrid, z.stans}))
                                     return true;
                                 gesehen.insert({z.adrid, z.stans});
                                 return false;
                             }),
              out.end());
    return out;
}

std::vector<Mailzeile> serienmailDaten(db::Database& db, const std::vector<qint64>& ids) {
    std::vector<Mailzeile> out;
    if (ids.empty())
        return out;
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT d.{}, d.{}, k.{}, a.{}, a.{} FROM {} d JOIN {} k ON k.{} = d.{} AND k.{} = 5 AND k.{} = %1 AND %3 "
                    u"JOIN {} a ON a.{} = d.{} AND a.{} = 0 AND %4 WHERE d.{} IN (%2) AND %5 ORDER BY k.{}, k.{}",
                    AD::adr_nid, AD::adr_cmatch, KO::kom_cwert, AN::ans_mans, AN::ans_cbranrede, AD::kTable, KO::kTable,
                    KO::kom_nadrid, AD::adr_nid, KO::kom_nart, KO::kom_lsemail, AN::kTable, AN::ans_nadrid, AD::adr_nid,
                    AN::ans_nstans, AD::adr_nid, KO::kom_nartlfd, KO::kom_nid)
            .arg(db.trueLiteral(), db::placeholders(int(ids.size())), live(db, "k"), live(db, "a"), live(db, "d")),
        idListe(ids));
    QHash<qint64, std::vector<Mailzeile>> jeAdresse;
    QSet<QPair<qint64, QString>> gesehen;
    while (q.next()) {
        const qint64 adr = q.value(0).toLongLong();
        const QString mail = q.value(2).toString().trimmed();
        // One postal block per address: a second block of kind 0 repeats no mail.
        if (mail.isEmpty() || gesehen.contains({adr, mail}))
            continue;
        gesehen.insert({adr, mail});
        jeAdresse[adr].push_back({adr, q.value(1).toString().trimmed(), mail, q.value(3).toString(), q.value(4).toString().trimmed()});
    }
    for (qint64 id : ids)
        for (const Mailzeile& m : jeAdresse.value(id))
            out.push_back(m);
    return out;
}

}  // namespace mivo::masters::exchange
