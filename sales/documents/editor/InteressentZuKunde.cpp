#include "sales/documents/editor/InteressentZuKunde.h"

#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::sales {

namespace F = mivo::fields;
namespace K = F::kategorien;
namespace Z = F::katzuordnung;
namespace R = F::adresse;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kAdressOrdner = 1;     // kat_ntyp and akt_nstatus of address folders and filings
constexpr int kInteressentenArt = 6;  // kat_nart of the prospects folder

struct Ordner {
    qint64 id = 0;
    int art = 0;
    QString text;  // trimmed, lower case
    QString key;
};

std::vector<Ordner> adressOrdner(db::Database& database) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                            K::kat_nid, K::kat_nart, K::kat_ctext, K::kat_ckey, K::kTable, K::kat_ntyp, K::kat_nid)
                                    .arg(database.falseLiteral()),
                                {kAdressOrdner});
    std::vector<Ordner> out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString().trimmed().toLower(),
                       q.value(3).toString().trimmed()});
    return out;
}

const Ordner* finde(const std::vector<Ordner>& alle, const std::function<bool(const Ordner&)>& passt) {
    for (const Ordner& o : alle)
        if (passt(o))
            return &o;
    return nullptr;
}

bool abgelegt(db::Database& database, qint64 kunde, qint64 ordner) {
    return database
               .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1",
                                   Z::kTable, Z::akt_nzuord, Z::akt_nstatus, Z::akt_nkatid)
                           .arg(database.falseLiteral()),
                       {kunde, kAdressOrdner, ordner})
               .toInt() > 0;
}

}  // namespace

Kundenwechsel kundenwechselPlanen(db::Database& database, qint64 kunde) {
    Kundenwechsel w;
    if (kunde == 0)
        return w;
    const std::vector<Ordner> alle = adressOrdner(database);
    const Ordner* interessenten = finde(alle, [](const Ordner& o) { return o.art == kInteressentenArt; });
    if (!interessenten)
        interessenten = finde(alle, [](const Ordner& o) { return o.text == u"interessenten"; });
    if (!interessenten || !abgelegt(database, kunde, interessenten->id))
        return w;
    const Ordner* kunden = finde(alle, [](const Ordner& o) { return o.text == u"kunden"; });
    const Ordner* lieferanten = finde(alle, [](const Ordner& o) { return o.text == u"lieferanten"; });
    if (!kunden || !lieferanten) {
        frame::basemsgbox(QStringLiteral("Die Adresse kann nicht verschoben werden!\nBitte prüfen Sie die Ordnerstruktur in den Adressen!"),
                          frame::IconExclamation, QStringLiteral("mivo"));
        return w;
    }
    if (abgelegt(database, kunde, kunden->id))
        return w;
    w.faellig = true;
    w.kunde = kunde;
    w.interessenten = interessenten->id;
    w.kunden = kunden->id;
    w.kundenKey = kunden->key;
    return w;
}

void kundenwechselAusfuehren(db::DataSession& session, const Kundenwechsel& w, const QDate& heute) {
    if (!w.faellig)
        return;
    db::Database& database = session.database();
    const QString hauptadresseHat =
        db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = 0 AND \"row_deleted\" = %1", R::kTable, R::adr_ckdnr, R::adr_nadrid)
            .arg(database.falseLiteral());
    QString nummer;
    QSet<QString> gesehen;  // a range that comes round again ends the drawing
    for (;;) {
        frame::NeueNummer args;
        args.ckey = w.kundenKey;
        args.ddatum = heute;
        args.lentguelt = true;
        const QString gezogen = frame::neue_nummer(database, args).trimmed();
        if (gezogen.isEmpty() || gesehen.contains(gezogen))
            break;
        gesehen.insert(gezogen);
        if (database.scalar(hauptadresseHat, {gezogen}).toInt() == 0) {
            nummer = gezogen;
            break;
        }
    }
    session.deleteWhere(n(Z::kTable), db::sqlText(u"{} = ? AND {} = ? AND {} = ?", Z::akt_nzuord, Z::akt_nstatus, Z::akt_nkatid),
                        {w.kunde, kAdressOrdner, w.interessenten});
    session.insertRow(n(Z::kTable), {{n(Z::akt_nzuord), w.kunde}, {n(Z::akt_nstatus), kAdressOrdner}, {n(Z::akt_nkatid), w.kunden}});
    if (!nummer.isEmpty())
        session.updateWhere(n(R::kTable), {{n(R::adr_ckdnr), nummer}}, db::sqlText(u"{} = ?", R::adr_nid), {w.kunde});
}

}  // namespace mivo::sales
