#include "purchase/bomlists/Exportliste.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "purchase/orderbom/Auftragsstueckliste.h"
#include "schema/Fields.h"

#include <QStringList>
#include <algorithm>

namespace mivo::purchase::bomlists {

namespace K = mivo::fields::stueckliste2;

bool positionVor(const QString& a, const QString& b) {
    const QStringList x = a.trimmed().split(u'.'), y = b.trimmed().split(u'.');
    for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i) {
        bool okx = false, oky = false;
        const double nx = x[i].toDouble(&okx), ny = y[i].toDouble(&oky);
        if (okx && oky) {
            if (nx != ny)
                return nx < ny;
        } else if (const int c = QString::compare(x[i], y[i]); c != 0) {
            return c < 0;
        }
    }
    return x.size() < y.size();
}

Exportdaten exportdaten(db::Database& db, const std::vector<qint64>& kopfIds, const std::vector<orderbom::Dispocode>& codes) {
    Exportdaten d;
    for (const qint64 id : kopfIds) {
        // A session per header: the order bill of material opens its cursors under fixed names.
        db::DataSession s(db);
        orderbom::Auftragsstueckliste bom(s);
        if (id <= 0 || !bom.oeffnen(id, 0, 0) || bom.nid() != id)
            continue;
        const db::Cursor& k = bom.kopf();
        Exportkopf kopf;
        kopf.id = id;
        kopf.naufid = bom.naufid();
        kopf.nadtid = k.value(QString::fromUtf8(K::st2_nadtid)).toInt();
        kopf.auftrag = bom.auftragsnummer().trimmed();
        kopf.kunde = bom.kunde().trimmed();
        kopf.zeichnung = k.value(QString::fromUtf8(K::st2_czeichnung)).toString().trimmed();
        kopf.baugruppen = k.value(QString::fromUtf8(K::st2_nmenge)).toInt();
        d.koepfe.push_back(kopf);
        for (orderbom::Rasterzeile& z : orderbom::rasterBauen(bom, {}, codes, false).zeilen)
            d.zeilen.push_back({std::move(z), d.koepfe.size() - 1});
    }
    std::stable_sort(d.zeilen.begin(), d.zeilen.end(),
                     [](const Exportzeile& a, const Exportzeile& b) { return positionVor(a.zeile.pos, b.zeile.pos); });
    return d;
}

}  // namespace mivo::purchase::bomlists
