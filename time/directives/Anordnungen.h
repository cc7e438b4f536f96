#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

// Company instructions without their windows: whom an instruction is shown to, its attachment
// list, the confirmations and the month's report rows.
namespace mivo::time::directives {

// The repeat intervals of `ano_nivall`, 1 first ("täglich" … "jährlich"); a new instruction
// starts weekly.
const QStringList& intervalle();
inline constexpr int kIntervallNeu = 2;

// "Anzeigen bei User/Gruppe": the user's `per_cname`, the group folder's `kat_ctext`, or
// "Jeder" for 0.
QString zielText(db::Database& db, qint64 ziel);
// The target stored for the picker's answer: a user's id, minus a group folder's id; 0 for
// "Jeder" and for a picker closed without a choice.
qint64 zielAusAuswahl(bool abgebrochen, qint64 nuser, qint64 nuserg);

// The attachment list `ano_manhang`: one path per line, each ended by CR.
QStringList anhangZeilen(const QString& liste);  // the non-empty lines
QString anhangAnfuegen(const QString& liste, const QString& pfad);
// The list without `datei`; two CRs in a row become one.
QString anhangEntfernen(const QString& liste, const QString& datei);

// The attachment folder below the program folder and the stored path of a file in it.
QString anhangOrdner(const QString& programmordner);
QString gespeicherterPfad(const QString& dateiname);  // ".\Anhänge\anordnungen\<name>"
// The file a stored path names: relative ones below the program folder, Windows separators
// taken as folder separators.
QString vollerPfad(const QString& programmordner, const QString& gespeichert);
// Copies `quelle` into the attachment folder (created when missing) unless it lies there
// already. Refused (false) when a file of that name is there or the copy fails; `gespeichert`
// then stays empty.
bool anhangKopieren(const QString& programmordner, const QString& quelle, QString* gespeichert);
// True when another instruction than `ausser` lists the stored path too.
bool anhangGeteilt(db::Database& db, const QString& gespeichert, qint64 ausser);

// Appends the user's confirmation of the instruction at `zeitpunkt` and commits it.
qint64 bestaetigen(db::DataSession& session, qint64 anordnung, qint64 benutzer, const QDateTime& zeitpunkt);

// One row of the month's report (`curbericht2`).
struct Berichtszeile {
    qint64 nid = 0;
    QDate gueltigAb;
    QString bez;
    QDateTime bestaetigt;  // invalid: no confirmation in the period
    QString person;        // "Nachname,Vorname" padded to 50 characters
};
// The month `monat` lies in: every instruction with each confirmation of the month (its person
// still existing), or one row without confirmation; by instruction, then confirmation.
std::vector<Berichtszeile> monatsbericht(db::Database& db, const QDate& monat);
// The month the report dialog starts on.
inline QDate berichtsmonatVorgabe(const QDate& heute) { return heute.addDays(-10); }

}  // namespace mivo::time::directives
