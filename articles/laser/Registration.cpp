#include "articles/laser/Registration.h"

#include "articles/ArtikelKopie.h"
#include "articles/KalkDienste.h"
#include "articles/laser/Blechteil.h"
#include "articles/laser/BlechteilZugriff.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

namespace mivo::articles::laser {

namespace {

// The form's buffers where it has them open on this article (its edits count), else buffers
// of our own, so that another article's form buffers are never written.
LaserPuffer puffer(db::DataSession& s, qint64 artnid) {
    LaserPuffer p;
    db::Cursor* art = s.cursor(p.artikel);
    const bool formular = art && art->locateById(artnid);
    for (QString* alias : {&p.artikel, &p.masartikel, &p.sollzeit})
        if (!formular || !s.cursor(*alias))
            *alias = QStringLiteral("laserpreis_") + *alias;
    return p;
}

}  // namespace

void registerLaserServices() {
    KalkDienste d = kalkDienste();
    d.laserPreis = [](db::DataSession& s, qint64 artnid, const Decimal& menge) {
        const LaserPuffer p = puffer(s, artnid);
        const Decimal preis = Blechteil(s, artnid, p).preisFuer(menge);
        // Buffers of our own are read for this price only.
        for (const QString& alias : {p.artikel, p.masartikel, p.sollzeit})
            if (alias.startsWith(QStringLiteral("laserpreis_")))
                s.close(alias);
        return preis;
    };
    d.laserKalkulation = [](db::DataSession& s, qint64 komponente, qint64 adtid) {
        KopieAufruf a;
        a.ncopy = komponente;
        a.nsubtype = 3;
        a.nadtid = adtid;
        a.lkeineunterpositionen = true;
        LaserKalkulation l;
        l.kalkulation = copy_artikel(s, a);
        if (l.kalkulation == 0)
            return l;
        // The weight per part as the laser page shows it once activated; nothing is written.
        db::DataSession eigene(s.database(), s.catalog());
        Blechteil teil(eigene, l.kalkulation);
        if (teil.hatDatensatz()) {
            l.blech = zugriff::id(*eigene.cursor(QStringLiteral("masartikel")), fields::masartikel::mar_nartid);
            try {
                l.gewicht = rechnen(teil.eingaben()).gewicht;
            } catch (const std::exception&) {
                l.gewicht = teil.feld(fields::masartikel::mar_ngew);
            }
        }
        return l;
    };
    setKalkDienste(std::move(d));
}

}  // namespace mivo::articles::laser
