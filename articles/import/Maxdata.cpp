#include "articles/import/Maxdata.h"

#include "articles/Mengeneinheiten.h"
#include "articles/import/ImportZahl.h"
#include "articles/import/ImportZiel.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/HistorySwitches.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"
#include "ui/base/entryparts/FolderFiling.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimer>
#include <QUrlQuery>
#include <QXmlStreamReader>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace L = mivo::fields::artlief;
namespace D = mivo::fields::adresse;
namespace E = mivo::fields::mengeneinheit;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
constexpr int kProdukte = 62;
}  // namespace

MaxdataZugang MaxdataZugang::lesen() {
    MaxdataZugang z;
    z.basis = QUrl(frame::getglobsetting(QStringLiteral("Maxdata-Adresse")).trimmed());
    z.token = frame::getglobsetting(QStringLiteral("Maxdata-Token")).trimmed();
    return z;
}

QUrl maxdataUrl(const MaxdataZugang& zugang, const QString& materialNummer) {
    QUrl url = zugang.basis;
    QString pfad = url.path();
    if (pfad.endsWith(u'/'))
        pfad.chop(1);
    url.setPath(pfad + QStringLiteral("/websrv/dede/artdata.jsp"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("guid"), zugang.token);
    q.addQueryItem(QStringLiteral("mode"), QStringLiteral("xml"));
    q.addQueryItem(QStringLiteral("typ"), QStringLiteral("0"));
    q.addQueryItem(QStringLiteral("fn"), QStringLiteral("artikel.xml"));
    q.addQueryItem(QStringLiteral("op"), QStringLiteral("html"));
    if (!materialNummer.isEmpty())
        q.addQueryItem(QStringLiteral("mat"), QString::fromLatin1(QUrl::toPercentEncoding(materialNummer)));
    url.setQuery(q);
    return url;
}

std::optional<QByteArray> maxdataHolen(const MaxdataZugang& zugang, const QString& materialNummer) {
    // The token goes into the address only in its documented form.
    static const QRegularExpression tokenForm(QStringLiteral("^[0-9A-F]{32}$"));
    if (!zugang.basis.isValid() || zugang.basis.scheme().isEmpty() || !tokenForm.match(zugang.token).hasMatch())
        return std::nullopt;
    QNetworkAccessManager netz;
    QNetworkRequest anfrage(maxdataUrl(zugang, materialNummer));
    anfrage.setTransferTimeout(zugang.zeitLimitMs);
    QNetworkReply* antwort = netz.get(anfrage);
    QEventLoop warten;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, antwort, &QNetworkReply::abort);
    QObject::connect(antwort, &QNetworkReply::finished, &warten, &QEventLoop::quit);
    limit.start(zugang.zeitLimitMs);
    if (!antwort->isFinished())
        warten.exec();
    const bool ok = antwort->error() == QNetworkReply::NoError;
    const QByteArray koerper = ok ? antwort->readAll() : QByteArray();
    delete antwort;
    if (!ok)
        return std::nullopt;
    // The reply is kept in the temporary folder, replacing an earlier one, and read from there.
    QString ordner = frame::appContext().paths.ctempdir;
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    QFile datei(QDir(ordner).filePath(QStringLiteral("artikel.xml")));
    if (datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(koerper) == koerper.size()) {
        datei.close();
        if (datei.open(QIODevice::ReadOnly))
            return datei.readAll();
    }
    return koerper;
}

MaxdataListe maxdataLesen(const QByteArray& xml) {
    QXmlStreamReader x(xml);
    QVector<MaxdataSatz> saetze;
    int tiefe = 0;
    MaxdataSatz satz;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++tiefe;
            if (tiefe == 2) {
                satz.clear();
            } else if (tiefe == 3) {
                const QString name = x.name().toString();
                satz.insert(name, x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
                --tiefe;
            }
        } else if (x.isEndElement()) {
            if (tiefe == 2)
                saetze.push_back(satz);
            --tiefe;
        }
    }
    if (x.hasError())
        return {std::nullopt, QStringLiteral("Die Antwort ist kein XML (Zeile %1: %2)").arg(x.lineNumber()).arg(x.errorString())};
    if (xml.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("Die Antwort ist leer.")};
    return {std::move(saetze), {}};
}

qint64 maxdataLieferant(db::Database& db) {
    const db::SqlCondition c = db::beginsWithFolded(db.engine(), n(D::adr_cmatch), QStringLiteral("maxdata"));
    return db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE ", D::adr_nid, D::kTable) + c.sql + QStringLiteral(" AND \"row_deleted\" = ") +
                         db.falseLiteral(),
                     c.params)
        .toLongLong();
}

namespace {

// As exact decimal text for the field, never through a double.
QString zahl(const MaxdataSatz& s, const char* element) {
    return zahlAusText(s.value(QString::fromUtf8(element))).value_or(db::Decimal()).toString();
}

// The unit of every imported article: the unit with id 4 when it is a piece unit, else the
// default piece unit.
qint64 maxdataEinheit(db::Database& db) {
    const QVariant typ = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4 AND \"row_deleted\" = ", E::ein_ntyp, E::kTable, E::ein_nid) +
                                   db.falseLiteral());
    if (typ.isValid() && !typ.isNull() && typ.toInt() == EinheitStueck)
        return 4;
    return standardEinheit(db);
}

}  // namespace

MaxdataErgebnis maxdataImport(db::DataSession& session, const MaxdataZugang& zugang, ui::LookupTypeSource registry,
                              const std::function<void(const QString&)>& schritt, const std::function<void(int, int)>& fortschritt) {
    auto sage = [&](const char* text) {
        if (schritt)
            schritt(QString::fromUtf8(text));
    };
    db::Database& db = session.database();
    const qint64 lieferant = maxdataLieferant(db);
    if (lieferant == 0)
        return {false, kKeineMaxdataAdresse};
    sage("Daten werden von Maxdata geholt");
    const std::optional<QByteArray> antwort = maxdataHolen(zugang);
    if (!antwort)
        return {false, kZeitueberschreitung};
    sage("Daten werden ins temporäre Verzeichnis geschrieben");
    sage("Artikel werden importiert");
    const MaxdataListe liste = maxdataLesen(*antwort);
    if (!liste.saetze)
        return {false, liste.fehler, true};
    // The record being written, so that a failure names it; the transaction takes back the
    // records written before it.
    int satzNr = 0;
    QString satzArtikel;
    try {
        db::Transaction tx(db);
        const frame::HistorySwitchScope ohneHistorie(session, frame::HistorySwitch::NoHistory);
        ui::Kategorie kategorie(session, std::move(registry));
        auto abbruch = [](const QString& ordner) {
            return MaxdataErgebnis{false, QStringLiteral("Die Kategorie \"%1\" konnte nicht angelegt werden; es wurde nichts importiert.").arg(ordner)};
        };
        if (!kategorie.anlegen(QStringLiteral("Produkte"), QStringLiteral("MAXDATA"), true, kProdukte))
            return abbruch(QStringLiteral("MAXDATA"));
        const qint64 einheit = maxdataEinheit(db);
        ImportZiel ziel(session);
        const auto& saetze = *liste.saetze;
        for (int i = 0; i < saetze.size(); ++i) {
            const MaxdataSatz& s = saetze[i];
            const QString nummer = s.value(QStringLiteral("MaterialNumber"));
            if (nummer.isEmpty())
                continue;  // a record without a number names no article
            satzNr = i + 1;
            satzArtikel = nummer;
            const QString hierarchie = s.value(QStringLiteral("ProductHierarchieDescriptionPart1"));
            std::optional<qint64> ordner;
            if (!hierarchie.isEmpty()) {
                ordner = kategorie.anlegen(QStringLiteral("MAXDATA"), hierarchie, false, kProdukte);
                if (!ordner)
                    return abbruch(hierarchie);
            }
            const QString text = s.value(QStringLiteral("MaterialDescription"));
            const qint64 id = ziel.schreibeArtikel(ziel.artikelMitNummer(nummer), {{n(A::art_nnr), nummer},
                                                                                     {n(A::art_ckbez), text},
                                                                                     {n(A::art_cname), text},
                                                                                     {n(A::art_mzusatz), s.value(QStringLiteral("MaterialLongText"))},
                                                                                     {n(A::art_nvk), zahl(s, "RecommendedRetailPrice")},
                                                                                     {n(A::art_nek), zahl(s, "NetPriceInternet")},
                                                                                     {n(A::art_nfert), 1},
                                                                                     {n(A::art_neinid), einheit},
                                                                                     {n(A::art_neinid2), einheit},
                                                                                     {n(A::art_erlkto), QStringLiteral("31")}});
            ziel.lieferantenPreis(id, lieferant, {{n(L::arl_cartnr), nummer},
                                                  {n(L::arl_npreis), zahl(s, "NetPriceInternet")},
                                                  {n(L::arl_npreis2), zahl(s, "NetPriceInternet")},
                                                  {n(L::arl_lkz), true}});
            if (ordner)
                ziel.ordnerEintrag(id, *ordner, kProdukte);
            if (fortschritt)
                fortschritt(i, int(saetze.size()));
        }
        tx.commit();
        return {true, {}, false, int(saetze.size())};
    } catch (const std::exception& fehler) {
        if (satzNr == 0)
            return {false, frame::userErrorMessage(fehler)};
        return {false, QStringLiteral("Der Artikel \"%1\" (Satz %2) konnte nicht gespeichert werden; es wurde nichts importiert.\n%3")
                           .arg(satzArtikel)
                           .arg(satzNr)
                           .arg(frame::userErrorMessage(fehler))};
    }
}

std::optional<VerfuegbarkeitsWerte> verfuegbarkeitAus(const QByteArray& xml) {
    const MaxdataListe liste = maxdataLesen(xml);
    if (!liste.saetze || liste.saetze->isEmpty())
        return std::nullopt;
    const MaxdataSatz& s = liste.saetze->front();
    VerfuegbarkeitsWerte v;
    v.bestellt = zahlAusText(s.value(QStringLiteral("EstimatedGoodsReceiptAmount"))).value_or(db::Decimal());
    v.verfuegbar = zahlAusText(s.value(QStringLiteral("AvailabilityIndicator"))).value_or(db::Decimal());
    v.termin = QDate::fromString(s.value(QStringLiteral("EstimatedGoodsReceiptDate")).left(10), QStringLiteral("yyyy-MM-dd"));
    return v;
}

std::optional<QString> maxdataArtikelnummer(db::Database& db, qint64 artikel) {
    if (artikel == 0)
        return std::nullopt;
    const db::SqlCondition c = db::containsFolded(db.engine(), n(D::adr_cmatch), QStringLiteral("maxdata"));
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} JOIN {} ON {} = {} WHERE {} = ? AND ", L::arl_cartnr, L::kTable, D::kTable, D::adr_nid,
                                      L::arl_nadrid, L::arl_nartid) +
                              c.sql + db::sqlText(u" AND {}.\"row_deleted\" = ", L::kTable) + db.falseLiteral() +
                              db::sqlText(u" ORDER BY {}", L::arl_nid),
                          QVariantList{artikel} + c.params);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

namespace {
QString menge(const db::Decimal& d) {
    QString t = d.toString();
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}
}  // namespace

VerfuegbarAnzeige verfuegbarAnzeige(const VerfuegbarkeitsWerte& v) {
    if (v.verfuegbar.sign() > 0)
        return {menge(v.verfuegbar) + QStringLiteral(" verfügbar "), QStringLiteral("symbole/box_add.bmp")};
    if (v.bestellt.sign() > 0) {
        QString text = menge(v.bestellt) + QStringLiteral(" bestellt");
        if (v.termin.isValid())
            text += QStringLiteral("\nTermin: ") + v.termin.toString(QStringLiteral("dd.MM.yyyy"));
        return {text, QStringLiteral("symbole/box_into.bmp")};
    }
    return {QStringLiteral("nicht verfügbar"), QStringLiteral("symbole/box_delete.bmp")};
}

}  // namespace mivo::articles
