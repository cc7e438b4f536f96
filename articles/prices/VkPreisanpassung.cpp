#include "articles/prices/VkPreisanpassung.h"

#include "articles/Rechnen.h"
#include "articles/prices/Lesen.h"
#include "articles/prices/Speicherlauf.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <map>

namespace mivo::articles::prices {

namespace F = mivo::fields;
namespace art = mivo::fields::artikel;
namespace apr = mivo::fields::artpreis;
using db::Decimal;

Decimal neuerListenpreis(const Decimal& alt, const Decimal& aenderung, bool inEuro) {
    using namespace rechnen;
    if (inEuro)
        return add(alt, aenderung);
    const Decimal hundert(100);
    return runden(div(mul(alt, add(hundert, aenderung)), hundert), 2);
}

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

PreisLauf vkPreisanpassung(db::Database& db, const Artikelliste& liste, const VkAnpassung& o, const Fortschritt& fortschritt) {
    const std::vector<qint64> ids = zuBearbeiten(liste, o.alleArtikel);
    return speicherlauf(db, true, [&](db::DataSession& session) {
        db::Cursor* c = nullptr;
        const char* preisfeld = art::art_nvk;
        QHash<qint64, int> zeileJeArtikel;
        if (o.preisgruppe != 0) {
            db::OpenSpec spec;
            spec.where = db::sqlText(u"{} = ?", apr::apr_npgpid);
            spec.params = {o.preisgruppe};
            c = &session.openTable(n(apr::kTable), n(apr::kTable), spec);
            preisfeld = apr::apr_nvk;
            for (int i = c->rowCount() - 1; i >= 0; --i) {  // the first row of an article counts
                c->go(i);
                zeileJeArtikel.insert(c->value(n(apr::apr_nartid)).toInt(), i);
            }
        } else {
            c = &oeffnen(session, art::kTable, art::art_nid, ids);
            for (int i = 0; i < c->rowCount(); ++i) {
                c->go(i);
                zeileJeArtikel.insert(c->id(), i);
            }
        }
        int angepasst = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (fortschritt)
                fortschritt(int(i) + 1, int(ids.size()));
            const auto it = zeileJeArtikel.constFind(ids[i]);
            if (it == zeileJeArtikel.cend() || !o.aenderung)
                continue;
            c->go(*it);
            c->setValue(n(preisfeld), db::Value(neuerListenpreis(c->value(n(preisfeld)).toDecimal(), *o.aenderung, o.inEuro)));
            ++angepasst;
        }
        return angepasst;
    });
}

std::vector<VkPreisZeile> vkPreiseLaden(db::Database& db, const Artikelliste& liste) {
    namespace arl = F::artlief;
    namespace A = F::adresse;
    const QString no = db.falseLiteral();
    const QString sql = db::sqlText(u"SELECT a.{}, a.{}, d.{}, a.{} FROM {} a "
                                    u"LEFT JOIN {} l ON l.{} = a.{} AND l.\"row_deleted\" = %1 "
                                    u"LEFT JOIN {} d ON d.{} = l.{} AND d.\"row_deleted\" = %1 "
                                    u"WHERE a.{} = ? AND a.\"row_deleted\" = %1 ORDER BY l.{}",
                                    art::art_nnr, art::art_ckbez, A::adr_cmatch, art::art_nvk, art::kTable, arl::kTable,
                                    arl::arl_nartid, art::art_nid, A::kTable, A::adr_nid, arl::arl_nadrid, art::art_nid, arl::arl_nid)
                            .arg(no);
    std::vector<VkPreisZeile> zeilen;
    jeArtikelLesen(db, sql, liste, [&](const db::Row& row, qint64 artikel) {
        VkPreisZeile z;
        z.nr = row.text(art::art_nnr).trimmed();
        z.artikel = row.text(art::art_ckbez).trimmed();
        z.lieferant = row.text(A::adr_cmatch).trimmed();
        z.preis = dezimal(row.value(art::art_nvk));
        z.art_nid = artikel;
        zeilen.push_back(std::move(z));
    });
    return zeilen;
}

PreisLauf vkPreiseSpeichern(db::Database& db, const std::vector<VkPreisZeile>& zeilen) {
    std::map<qint64, Decimal> neu;  // the last typed price of each article
    for (const VkPreisZeile& z : zeilen)
        if (z.geaendert)
            neu[z.art_nid] = z.preis;
    std::vector<qint64> ids;
    for (const auto& [id, preis] : neu)
        ids.push_back(id);
    return speicherlauf(db, false, [&](db::DataSession& session) {
        db::Cursor& artikel = oeffnen(session, art::kTable, art::art_nid, ids);
        int angepasst = 0;
        for (const auto& [id, preis] : neu) {
            if (!artikel.locateById(id) || artikel.value(n(art::art_nvk)).toDecimal() == preis)
                continue;
            artikel.setValue(n(art::art_nvk), db::Value(preis));
            ++angepasst;
        }
        return angepasst;
    });
}

}  // namespace mivo::articles::prices
