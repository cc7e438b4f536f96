#include "exchange/cad/LogikalArtikelabgleich.h"

#include "exchange/cad/LogikalArtikeldaten.h"
#include "frame/data/HistorySwitches.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::exchange::cad {

namespace A = mivo::fields::artikel;
namespace G = mivo::fields::stugrp;

LogikalAbgleich logikalArtikelAbgleichen(db::DataSession& s, const QString& datei) {
    LogikalAbgleich r;
    const std::optional<LogikalArtikeldaten> d = logikalArtikeldatenLesen(datei, r.fehler);
    if (!d)
        return r;
    r.gelesen = true;
    db::Database& db = s.database();
    struct Artikel {
        qint64 id;
        QString nummer;
        bool profil;
    };
    std::vector<Artikel> artikel;
    // A number with a blank inside: this system's word, then the construction program's number.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, a.{}, g.{} FROM {} a LEFT JOIN {} g ON g.{} = a.{} WHERE TRIM(a.{}) LIKE ? AND ", A::art_nid,
                                      A::art_nnr, G::grp_cbez, A::kTable, G::kTable, G::grp_nid, A::art_ngrpid, A::art_nnr) +
                              db::liveRows(db, "a") + db::sqlText(u" ORDER BY a.{}", A::art_nid),
                          {QStringLiteral("% %")});
    while (q.next())
        artikel.push_back({q.value(0).toLongLong(), q.value(1).toString(),
                           q.value(2).toString().contains(QLatin1String("profile"), Qt::CaseInsensitive)});
    try {
        const frame::HistorySwitchScope ohneHistorie(s, frame::HistorySwitch::NoHistory);
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        for (const Artikel& a : artikel) {
            const std::optional<LogikalEinkauf> e = logikalSyncEinkauf(db, *d, a.nummer, a.profil);
            if (!e) {
                ++r.ohneDaten;
                continue;
            }
            logikalArtikelSchreiben(s, a.id, {}, &*e, a.profil);
            ++r.aktualisiert;
        }
        tx.commit();
    } catch (const std::exception& x) {
        s.revertAll();
        r.gelesen = false;
        r.aktualisiert = r.ohneDaten = 0;
        r.fehler = QStringLiteral("Die Artikeldaten konnten nicht übernommen werden: %1").arg(QString::fromUtf8(x.what()));
    }
    return r;
}

void artikelImportLogikal(db::DataSession& s, const QString& datei) {
    const LogikalAbgleich r = logikalArtikelAbgleichen(s, datei);
    if (!r.gelesen) {
        frame::basemsgbox(r.fehler, frame::IconExclamation);
        return;
    }
    frame::basemsgbox(QStringLiteral("%1 Artikel aktualisiert, %2 ohne Artikeldaten des Konstruktionsprogramms.").arg(r.aktualisiert).arg(r.ohneDaten),
                      frame::IconInformation);
}

}  // namespace mivo::exchange::cad
