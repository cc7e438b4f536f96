#pragma once

#include "output/ReportRun.h"
#include "platform/db/TextMatch.h"

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::sales::listen {

// What the receivables list dialogs share: the proposed period, the plant restriction, the
// report values of the plant and the output they print to.

struct Zeitraum {
    QDate von;
    QDate bis;
};

// The proposed period: the calendar month before the month of today + 3 days (during the last
// three days of a month therefore the current month).
Zeitraum vorschlag(const QDate& heute);

// The to-date a chosen from-date sets: the last day of the from-date's month.
QDate monatsende(const QDate& von);

// Message when the period cannot be used (a missing date, "bis" before "von"); empty when it
// can.
QString zeitraumFehler(const Zeitraum& zeitraum);

// The plant restriction on a list: the entry whose id is in the column `idSpalte` (a qualified
// SQL column, e.g. "a.auf_nid") is filed in a folder of the plant under the type code `typ`
// (a live `katzuordnung` row in a live `kategorien` folder with `kat_nwerid` = plant). An
// EXISTS condition with bound values; empty (no restriction) for plant 0.
db::SqlCondition werkBedingung(db::Database& database, const QString& idSpalte, int typ, qint64 werk);

// The plant's short name `wer_ckbez` that the reports print as `cwerk`: empty for 0 or a plant
// that no longer exists.
QString cwerk(db::Database& database, qint64 werk);

// Message when the chosen partner (address id, 0 = none) no longer exists, naming it as the
// dialog does ("Kunde", "Lieferant"); empty otherwise.
QString kundeFehler(db::Database& database, qint64 kunde, const QString& partner = QStringLiteral("Kunde"));

// The output of a list: the runner's values the opener set, otherwise the preview (format 0,
// output 0, no mail address, no file).
output::ReportArgs ausgabe(const std::optional<output::ReportArgs>& vorgabe);

// The rows of a cursor as the report's data under the alias.
report::Rows berichtsdaten(const db::Cursor& cursor, const QString& alias);

}  // namespace mivo::sales::listen
