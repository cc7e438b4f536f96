#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace mivo::db {
class Database;
}

namespace mivo::time::sbs {

// The month figures a person hands to the payroll program, taken from the monthly time
// account (day rows and overtime figures) of the person's period of that month.
struct Monatswerte {
    QString personalNr;
    QString name;  // first and last name, for messages
    double normal = 0, feiertage = 0, ueberstundenAusbezahlt = 0, zuschlagAusbezahlt = 0;
};

// The six wage types of the settings section "SBS"; an empty one is not written.
struct Lohnarten {
    QString normal, feiertage, ueber1, ueber2, zuschlag1, zuschlag2;
    static Lohnarten lesen();
};

// "Personalnummer;Lohnart;Stunden" lines, decimal comma, cp1252, CR LF; no line for a zero
// figure. `fehler` set when a number is outside the code page: nothing may be written then.
struct Sbsdatei {
    QByteArray inhalt;
    QVector<qint64> personen;  // those with a month account
    QString fehler;
};
Sbsdatei sbsdateiErstellen(db::Database& db, const QVector<qint64>& personen, const QDate& monat, const Lohnarten& arten);

// The file's name in the exchange folder for a month.
QString dateiname(const QDate& monat);

// The whole run: writes the file into `ordner` through a temporary file (renamed when
// complete), then one `sbs` row per person and month. False after its German message when
// nothing was written; then no row is stored either.
bool sbsExportieren(db::Database& db, const QVector<qint64>& personen, const QDate& monat, const QString& ordner);

}  // namespace mivo::time::sbs
