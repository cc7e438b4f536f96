#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::office::projects {

class Projekt;

// The important notes of the data page: the customer's (belonging to no document), then the
// project's, each marked important and with a text.
struct WichtigerHinweis {
    qint64 id = 0;
    QDate datum;
    QString kuerzel, text;
};
struct WichtigeHinweise {
    std::vector<WichtigerHinweis> notizen;
    QString titel;  // "Wichtiger Hinweis vom <date> <code>" or "Wichtige Hinweise (<n>)"
    QString text;   // the one note's text, or every note with date, code and a rule of hyphens
    bool bearbeitbar() const { return notizen.size() == 1; }
};
WichtigeHinweise wichtigeHinweise(Projekt& projekt);
// A change of the one note's text in the window goes into the form's notes buffer (saved or
// reverted with the form).
void hinweisAendern(Projekt& projekt, qint64 notizId, const QString& text);

// The contacts of the project's customer for the drop-down: salutation, first and last name
// joined by single blanks, cut or padded to 50 characters.
QStringList ansprechpartner(Projekt& projekt);

// The answers of the customer change; the form asks them through the message service.
// "Kunde" left after a change to `adrid`: the new-number question, the address blocks, the
// payment terms (asked before overwriting a payment text), the check flags of an internal
// address, the blocking warning, the credit-limit check (`limitPruefen`, may be empty) and
// the mark that it ran. Everything goes into the project's buffer.
void kundeGewechselt(Projekt& projekt, qint64 adrid, const std::function<void(qint64)>& limitPruefen);

// A payment term (`skonto` row) into the project's terms; a term that no longer exists gives
// empty values.
void zahlungsbedingungUebernehmen(Projekt& projekt, qint64 skoid);

// The text of a text block (`texte` row) with its embedded expressions filled from the project;
// nullopt when there is none or an expression failed (told).
std::optional<QString> textbaustein(Projekt& projekt, qint64 txtid);

}  // namespace mivo::office::projects
