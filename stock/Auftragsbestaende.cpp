#include "stock/Auftragsbestaende.h"

#include "articles/ArtikelDienste.h"
#include "frame/core/AppEvents.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/Auftragsbestand.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <utility>
#include <vector>

namespace mivo::stock {

namespace R = mivo::fields::artikel;

int auftragsbestaende(db::DataSession& session, const OpenOrderSettings& settings, const AuftragsbestandSchritt& schritt) {
    db::Database& database = session.database();
    const QString wahr = database.trueLiteral();
    std::vector<std::pair<qint64, QString>> artikel;
    {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = %1 AND {} = %1 AND {} = 0 AND \"row_deleted\" = %2 "
                                                u"ORDER BY {}",
                                                R::art_nid, R::art_ckbez, R::kTable, R::art_llager, R::art_lbestell, R::art_nadtid, R::art_nid)
                                        .arg(wahr, database.falseLiteral()));
        while (q.next())
            artikel.emplace_back(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    }
    const auto& bestellmenge = articles::artikelDienste().bestellmengeAktualisieren;
    int gerechnet = 0;
    for (std::size_t i = 0; i < artikel.size(); ++i) {
        const auto& [id, kurzname] = artikel[i];
        if (schritt && !schritt(int(i) + 1, int(artikel.size()), kurzname))
            break;
        auftragsbestand(session, settings, id);
        if (bestellmenge)
            bestellmenge(session, id);
        else
            frame::nichtVerfuegbarImStatus("bestellmenge_aktualisieren",
                                           articles::nichtVerfuegbar(QStringLiteral("bestellmenge_aktualisieren")));
        ++gerechnet;
    }
    return gerechnet;
}

}  // namespace mivo::stock
