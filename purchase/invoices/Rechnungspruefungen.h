#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::purchase::invoices {

// Journal states of the two checks of an incoming invoice.
constexpr int kPruefung1 = 321;
constexpr int kPruefung2 = 322;

// "Haken gesetzt von <login> am dd.mm.yyyy hh:mm:ss" (or "entfernt").
QString hakenText(bool gesetzt, const QString& login, const QDateTime& zeit);

// Appends the journal row of a check tick and commits it at once, apart from the form's
// buffers, so that it stays when the form is cancelled.
void journal(db::DataSession& session, qint64 ergid, int status, const QString& text, int user);

// The texts of the invoice's journal rows of the state written by known persons, newest
// first, each trimmed and ended by a carriage return; empty when there are none.
QString tooltipText(db::Database& db, qint64 ergid, int status);

// The check task of a person: its deadline (two working days before the due date) and its
// subject.
struct Pruefaufgabe {
    QDate frist;
    QString betreff;
};
// `faellig`: the shown step-1 date, else the due date, else today (the caller picks).
Pruefaufgabe pruefaufgabe(db::Database& db, const QString& formtitel, const QDate& faellig);

// Hands the task to the resubmission routine (`wvl`, kind 3 = incoming invoice). `ausSpeichern`
// marks the automatic creation at save. Without the routine: at save the status line says
// once that the tasks were left out; from a button the routine's "nicht verfügbar" message.
// True when the routine took it.
bool aufgabeErstellen(qint64 ergid, qint64 adrid, const Pruefaufgabe& aufgabe, qint64 perid, bool ausSpeichern);

// "Wiedervorlage": the resubmission of the invoice with the form's caption.
bool wiedervorlage(qint64 ergid, qint64 adrid, const QString& formtitel);

}  // namespace mivo::purchase::invoices
