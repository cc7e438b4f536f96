#pragma once

#include "ui/base/Binder.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;

namespace mivo::office::projekte {
class Projekt;
}

namespace mivo::ui {
class BaseCheckBox;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::office::forms {

// The header above the project's pages: the key dates with their calendar weeks and "Fix", the
// audit stamps and the buttons acting on the whole project. Every button but "Wiedervorlage"
// saves the project first and stops when that fails.
class ProjektKopfaktionen : public QWidget {
    Q_OBJECT
public:
    ProjektKopfaktionen(projekte::Projekt& projekt, QWidget* parent);

    // Shows the project row again (after opening, a save or a button).
    void aktualisieren();

    ui::BaseTextBox* datum(const QString& feld) const { return daten_.value(feld); }
    QLabel* woche(const QString& feld) const { return wochen_.value(feld); }
    ui::BaseCheckBox* fix() const { return fix_; }
    QPushButton* knopf(const QString& text) const { return knoepfe_.value(text); }
    QLabel* erstellt() const { return erstellt_; }
    QLabel* geaendert() const { return geaendert_; }

private:
    QPushButton* neuerKnopf(const QString& text, bool nurBeschreibbar, std::function<bool()> aktion);
    void wocheZeigen(const QString& feld);
    QString stempel(const char* datumFeld, const char* userFeld) const;

    projekte::Projekt& projekt_;
    ui::Binder binder_;
    QHash<QString, ui::BaseTextBox*> daten_;
    QHash<QString, QLabel*> wochen_;
    QHash<QString, QPushButton*> knoepfe_;
    QHash<QString, bool> nurBeschreibbar_;
    ui::BaseCheckBox* fix_;
    QLabel* erstellt_;
    QLabel* geaendert_;
};

}  // namespace mivo::office::forms
