#include "masters/AdresseSuchen.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::masters {

namespace A = mivo::fields::adresse;
namespace K = mivo::fields::kommunikation;

QStringList kommAuswahl(int art) {
    static const char* const kNamen[] = {"Telefon gesch.", "Telefon privat", "Fax", "Mobiltelefon", "eMail", "Internetseite"};
    if (art < 1 || art > 6)
        return {};
    const QString name = QString::fromUtf8(kNamen[art - 1]);
    // The second item's name: "Telefon privat 2" keeps its blank.
    return {name, art == 2 ? name + QStringLiteral(" 2") : name + u'2'};
}

void kommFolgeWaehlen(KommArt& a, int kind, int lfd) {
    for (std::size_t i = 0; i < a.zeilen.size(); ++i)
        if (a.zeilen[i].lfd == lfd) {
            a.aktuell = int(i);
            return;
        }
    KommEintrag e;
    e.art = kind;
    e.lfd = lfd;
    e.semail = kind == 5;
    a.zeilen.push_back(e);
    a.aktuell = int(a.zeilen.size()) - 1;
}

AdresseSuchenStand adresseSuchenLaden(db::Database& db, qint64 nadrid) {
    AdresseSuchenStand s;
    const QString live = db.falseLiteral();
    if (nadrid > 0) {
        const auto row = db.firstRow(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                                 A::adr_cmatch, A::adr_cvname, A::adr_cname, A::adr_cstrasse, A::adr_cpostf, A::adr_cland,
                                                 A::adr_cort, A::adr_cpplz, A::adr_cplz, A::kTable, A::adr_nid)
                                         .arg(live),
                                     {nadrid});
        if (row) {
            s.nid = nadrid;
            QString* ziele[] = {&s.cmatch, &s.cvname, &s.cname, &s.cstrasse, &s.cpostf, &s.cland, &s.cort, &s.cpplz, &s.cplz};
            for (int i = 0; i < 9; ++i)
                *ziele[i] = row->value(i).toString().trimmed();
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}, {}",
                                              K::kom_nart, K::kom_nartlfd, K::kom_cwert, K::kom_lsemail, K::kom_nstan, K::kTable,
                                              K::kom_nadrid, K::kom_nart, K::kom_nartlfd, K::kom_nid)
                                      .arg(live),
                                  {nadrid});
            while (q.next()) {
                const int art = q.value(0).toInt();
                if (art < 1 || art > 6)
                    continue;
                s.komm[std::size_t(art - 1)].zeilen.push_back(
                    {art, q.value(1).toInt(), q.value(2).toString().trimmed(), q.value(3).toBool(), q.value(4).toInt()});
            }
        }
    }
    for (int art = 1; art <= 6; ++art) {
        KommArt& a = s.komm[std::size_t(art - 1)];
        if (a.zeilen.empty())
            a.zeilen.push_back({art, 1, QString(), true, 1});
        a.aktuell = 0;
    }
    return s;
}

}  // namespace mivo::masters
