#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

namespace mivo::frame {

// The one way the program asks for a file or a folder. Every question is answered by one file
// dialog, built at the first question and kept hidden between questions: building Qt's dialog
// (its model, views and icons) costs more than most forms take to open. Each question sets it up
// afresh, so nothing of the last one (its choice, filter, title or texts) shows in the next; only
// the folder it ended in is where a question without a start folder opens, as Qt's own dialogs do.
struct Dateifrage {
    enum class Art {
        Datei,         // one existing file
        Dateien,       // one or more existing files
        DateiOderNeu,  // one file, existing or a new name typed in, with an open button
        Speichern,     // a file to write; asks before replacing one unless DontConfirmOverwrite
        Ordner,        // an existing folder, only folders shown
    };
    Art art = Art::Datei;
    QWidget* eltern = nullptr;  // the window it opens over; none: in the middle of the screen
    QString titel;              // empty: Qt's own ("Öffnen", "Speichern unter" ...)
    QString start;              // the folder shown, or a file: its folder shown and its name proposed
    QString filter;             // "Text (*.txt);;Alle Dateien (*)"; empty: all files
    QString hinweis;            // a prompt in place of "Suchen in:" (always the program's own dialog)
    QString annehmen;           // the accept button's caption in place of "Öffnen"/"Speichern"
    QFileDialog::Options optionen;
};

// The chosen paths, empty when cancelled. Modal over the whole program while it is open.
QStringList dateiwahl(const Dateifrage& frage);

QString dateiOeffnen(QWidget* eltern, const QString& titel, const QString& start = {}, const QString& filter = {},
                     QFileDialog::Options optionen = {});
QStringList dateienOeffnen(QWidget* eltern, const QString& titel, const QString& start = {}, const QString& filter = {});
QString dateiSpeichern(QWidget* eltern, const QString& titel, const QString& vorschlag = {}, const QString& filter = {},
                       QFileDialog::Options optionen = {});
QString ordnerWaehlen(QWidget* eltern, const QString& titel, const QString& start = {}, const QString& hinweis = {});

// The kept dialog, null before the first question. It belongs to the program, not to the window
// that asked: whoever closes and deletes the windows a form left leaves this one. Deleted from
// outside all the same, the next question builds it again.
QFileDialog* dateiwahlDialog();

}  // namespace mivo::frame
