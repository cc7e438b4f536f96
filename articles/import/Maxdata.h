#pragma once

#include "platform/db/Decimal.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QVector>
#include <functional>
#include <optional>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::articles {

// The supplier's partner endpoint: its base address and the firm's access token, both
// settings of the installation (no defaults), and the reply time-out.
struct MaxdataZugang {
    QUrl basis;
    QString token;
    int zeitLimitMs = 30000;
    // Global settings "Maxdata-Adresse" and "Maxdata-Token".
    static MaxdataZugang lesen();
};

// The request of the list (without a number) or of one article's availability.
QUrl maxdataUrl(const MaxdataZugang& zugang, const QString& materialNummer = {});

// GET of the URL; none on a network error, an HTTP error or when no reply came in time. The
// reply body is kept as `artikel.xml` in the program's temporary folder and read back.
std::optional<QByteArray> maxdataHolen(const MaxdataZugang& zugang, const QString& materialNummer = {});

// One record of the reply: its child elements' texts by name.
using MaxdataSatz = QHash<QString, QString>;
struct MaxdataListe {
    std::optional<QVector<MaxdataSatz>> saetze;
    QString fehler;  // the parser's message when the reply is no XML
};
MaxdataListe maxdataLesen(const QByteArray& xml);

inline const QString kKeineMaxdataAdresse = QStringLiteral("Bitte legen Sie eine Adresse 'Maxdata' an!");
inline const QString kZeitueberschreitung = QStringLiteral("Zeitüberschreitung bei Antwort");

// The supplier: the first address whose match code, upper-cased, begins with "MAXDATA"; 0 when none.
qint64 maxdataLieferant(db::Database& db);

struct MaxdataErgebnis {
    bool ok = false;
    QString meldung;  // the German message when not ok
    bool xmlFehler = false;  // the reply was no XML (for the error handler)
    int artikel = 0;
};

// `maxdataimport`: fetches the list and writes every record as a product with the supplier's
// price and a folder below "MAXDATA" (made through `kategorie` with `registry`), all in one
// transaction without change history: a failure leaves nothing written. `schritt` is told the
// label texts, `fortschritt` the record index.
MaxdataErgebnis maxdataImport(db::DataSession& session, const MaxdataZugang& zugang, ui::LookupTypeSource registry,
                              const std::function<void(const QString&)>& schritt = {},
                              const std::function<void(int index, int anzahl)>& fortschritt = {});

// The availability of one article at the supplier.
struct VerfuegbarkeitsWerte {
    db::Decimal verfuegbar;
    db::Decimal bestellt;
    QDate termin;
};
// From the first record; none when the reply is no XML or holds no record.
std::optional<VerfuegbarkeitsWerte> verfuegbarkeitAus(const QByteArray& xml);
// The supplier article number of the article's price row of the MAXDATA supplier; none when it has none.
std::optional<QString> maxdataArtikelnummer(db::Database& db, qint64 artikel);

// Caption and picture of the availability button.
struct VerfuegbarAnzeige {
    QString text;
    QString bild;
};
VerfuegbarAnzeige verfuegbarAnzeige(const VerfuegbarkeitsWerte& v);

}  // namespace mivo::articles
