#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time {

inline const char* const kZeitraeumeUeberschneiden = "Zeiträume überschneiden sich";

// One dated rate period of a person (`perlohn`).
struct Lohnzeitraum {
    qint64 id = 0;
    QDate von;  // invalid: open towards the past
    QDate bis;  // invalid: the row covers no day
    double kalk = 0;
    double stlohn = 0;
};

// The one rule of dated rates: both ends included, an empty from-date open, an empty to-date
// covering no day; a covering row wins even at 0.
bool deckt(const Lohnzeitraum& z, const QDate& tag);

// The rates of the person on the date: the covering period's, else the person's current
// `per_nkalk` and `per_nstlohn`.
struct Lohnsaetze {
    double kalk = 0;
    double stlohn = 0;
    qint64 zeitraum = 0;  // the covering period, 0 = the person's current rates
};
Lohnsaetze lohnAm(db::Database& db, qint64 person, const QDate& tag);

std::vector<Lohnzeitraum> lohnzeitraeume(db::Database& db, qint64 person);
// The same for many persons in one read; a person without periods has an empty list.
std::map<qint64, std::vector<Lohnzeitraum>> lohnzeitraeume(db::Database& db, const QVariantList& personen);
// Empty, or the German reason the periods cannot be stored: a period ending before it starts,
// or two periods covering a common day ("Zeiträume überschneiden sich").
QString zeitraeumePruefen(const std::vector<Lohnzeitraum>& zeitraeume);

// A rate or an hour value as typed ("12,50" or "12.50"); nothing when it is no number.
std::optional<double> zahlAusText(const QString& text);
QString keineZahl(const QString& feld, const QString& text);

}  // namespace mivo::time
