/*
 * Loads what the cost sources share and holds the small calculations they have in common. Kontext
 * is built once per call and reads the settings and master data in its constructor, so sources
 * look up cost types and units in memory instead of querying for each line.
 */
#include "production/costing/KostenquellenDaten.h"

#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

namespace mivo::production::costing::quellen {

namespace G = mivo::fields::stugrp;
namespace E = mivo::fields::mengeneinheit;
using namespace articles::rechnen;

Stammdaten::Stammdaten(db::Database& db) {
    const QString live = db.falseLiteral();
    QSqlQuery g = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1", G::grp_nid, G::grp_cbez, G::grp_nart, G::kTable)
                              .arg(live));
    while (g.next())
        arten_.insert(g.value(0).toLongLong(), Kostenart{g.value(1).toString().trimmed(), g.value(2).toInt()});
    QSqlQuery e = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", E::ein_nid, E::ein_cbez,
                                      E::ein_ntyp, E::kTable, E::ein_nid)
                              .arg(live));
    // A separate flag is needed because stueck_ already starts at 1. Ordered by id, the unit of
    // kind 4 with the lowest id wins.
    bool stueckGefunden = false;
    while (e.next()) {
        const qint64 nid = e.value(0).toLongLong();
        einheiten_.insert(nid, e.value(1).toString().trimmed());
        if (!stueckGefunden && e.value(2).toInt() == 4) {
            stueck_ = nid;
            stueckGefunden = true;
        }
    }
}

// An unknown id gives an empty name and kind 2, so the value still lands in material instead of
// being lost.
Kostenart Stammdaten::kostenart(qint64 grpid) const {
    const auto it = arten_.constFind(grpid);
    return it == arten_.cend() ? Kostenart{} : *it;
}

Schalter Schalter::lesen() {
    // A switch is on only when its trimmed text is exactly 1; a missing setting reads as 0.
    const auto glob = [](const char* key) { return frame::getglobsetting(QString::fromUtf8(key), QStringLiteral("0")).trimmed() == u"1"; };
    Schalter s;
    s.aenderungen = frame::gettestsetting(QStringLiteral("Änderungen Nachkalkulation")).trimmed() == u"1";
    s.sollAlsIst = glob("Soll Material als Ist Material");
    s.ablager = glob("ablager");
    s.besbuchen = glob("besbuchen");
    s.erbuchen = glob("erbuchen");
    s.einzelbuchungen =
        frame::getsetting(QStringLiteral("Lagerbuchungen nicht zusammenfassen"), QStringLiteral("0")).toString().trimmed() == u"1";
    return s;
}

// Keeps references to the session and the basis, so both must outlive the context.
Kontext::Kontext(db::DataSession& s, const Kalkulationsbasis& b)
    : session(s), db(s.database()), basis(b), schalter(Schalter::lesen()), stamm(s.database()) {
    // The frame fills in an empty period; a call without one still reckons the whole time.
    von = b.aufruf.dvon.isValid() ? b.aufruf.dvon : QDate(1900, 1, 1);
    // The open end reaches ten days past today, so entries dated slightly ahead still count.
    bis = b.aufruf.dbis.isValid() ? b.aufruf.dbis : QDate::currentDate().addDays(10);
    for (const Familienbeleg& f : b.familie)
        familie << f.aufNid;
    for (const Kostenposition& p : b.positionen) {
        positionen << p.pos;
        posnr.insert(p.pos, p.posnr);
    }
}

QString Kontext::live() const { return db.falseLiteral(); }

QString inListe(qsizetype anzahl) { return QLatin1Char('(') + db::placeholders(anzahl) + QLatin1Char(')'); }

// The comparison is case-sensitive: " EK1" is electrical, "ek1" is not.
bool elektro(const QString& teilart) { return teilart.trimmed().startsWith(QLatin1String("EK"), Qt::CaseSensitive); }

// Quantity 3 at 2.50 with kalk1 0, kalk4 10, weight 1.2 and coating 0.5: in an order bill the
// factor becomes 1, so 7.50 × 1.10 = 8.25, plus coating 1.80, gives 10.05. In another bill the
// factor 0 stays and leaves 1.80.
Decimal zeilenwert(const Stuecklistenzeile& z, bool auftragsstueckliste) {
    const Decimal k1 = auftragsstueckliste && z.kalk1.isZero() ? zahl(1) : z.kalk1;
    const Decimal preis = mul(mul(runden(mul(z.menge, z.preis), 2), k1), add(zahl(1), div(z.kalk4, zahl(100))));
    return runden(add(preis, runden(mul(mul(z.gewicht, z.beschichtung), z.menge), 2)), 2);
}

}  // namespace mivo::production::costing::quellen
