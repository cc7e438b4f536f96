#pragma once

#include "output/ReportRun.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::exchange::accounting {

// The choices of the commission statement.
struct ProvisionAuswahl {
    QDate von, bis;           // document dates
    qint64 vertreter = 0;     // 0 = every representative
    bool nurBezahlte = false; // "nur bezahlte Rechnungen"
    QDate datum;              // statement date
    qint64 werk = 0;          // the main window's plant; 0 = all
};

// The defaults: the month before the month of today + 3 days; the statement dated today.
ProvisionAuswahl provisionVorschlag(const QDate& heute);
// A German message for choices that cannot run; none when they can.
std::optional<QString> provisionFehler(const ProvisionAuswahl& auswahl);

// One open commission line (`currechnung`): a document's slot k with its representative.
struct Provisionszeile {
    int art = 0;  // slot 1..5
    qint64 nid = 0, vtrid = 0;
    db::Decimal prvsatz;
    QString rgnr;
    db::Decimal nwert;
    QString kunde;
    int status = 0;  // 13 invoice, 51 credit note
    QDate deing;
    QString vertreter, anschrift;
    db::Decimal provissumme;  // ROUND(net x percent / 100, 2), negative for a credit note
};

// The open lines of invoices and credit notes: one per document and occupied slot whose stamp
// is empty, of representatives with an address and a postal block, each once even when the
// document is filed in several folders of the plant. Ordered by representative, then document
// date, customer name (German, without regard to case) and number.
std::vector<Provisionszeile> provisionszeilen(db::Database& database, const ProvisionAuswahl& auswahl);

// The opener's output choice and title (the print dialog while it runs a definition), or the
// preview and "Provisionsabrechnung" when opened on its own.
struct ProvisionAusgabe {
    output::ReportArgs args;
    QString titel = QStringLiteral("Provisionsabrechnung");
};

struct Provisionsabrechnung {
    qint64 vertreter = 0;
    QString nummer;   // number of the range "Provision"
    QString kopie;    // the TIFF copy, empty when it could not be written
    qint64 aufgabe = 0;
};

inline constexpr const char kProvisionBericht[] = "reports\\provision";

// One statement per representative: a new number, the report to the opener's output, a TIFF copy
// under "Anhänge/ADR<id>" of the program folder and an activity of the representative. Stops
// before anything is numbered when the layout is missing (German message in `fehler`).
struct Provisionslauf {
    std::vector<Provisionsabrechnung> abrechnungen;
    QString fehler;
};
Provisionslauf provisionAbrechnen(db::DataSession& session, output::PrintContext& druck, const std::vector<Provisionszeile>& zeilen,
                                  const ProvisionAuswahl& auswahl, const ProvisionAusgabe& ausgabe, const QString& programmordner,
                                  int benutzer, const QDateTime& jetzt = QDateTime::currentDateTime());

// Marks every line settled with one time stamp, all documents in one transaction: true when
// written; on a failure nothing is marked and `fehler` says why.
bool provisionBuchen(db::DataSession& session, const std::vector<Provisionszeile>& zeilen, const QDateTime& zeitpunkt, QString* fehler = nullptr);

}  // namespace mivo::exchange::accounting
