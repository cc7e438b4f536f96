#pragma once

#include "ui/base/entryparts/RightsCheck.h"

#include <QString>

class QGridLayout;
class QWidget;

namespace mivo::ui {
class BaseLabel;
class BaseTextBox;
class KatTreeView;
class StandardForm2;
}  // namespace mivo::ui

namespace mivo::masters::catalogues {

// The rows of a catalogue form: caption left, its box right, bound to a field of the main record.
class Feldzeilen {
public:
    Feldzeilen(ui::StandardForm2& form, QString alias);
    QGridLayout* layout() const { return felder_; }
    ui::BaseLabel* beschriftung(const QString& text);
    // A box for the field; `zeichen` > 0 limits the entry.
    ui::BaseTextBox* box(const QString& text, const char* feld, int zeichen = 0);
    // The id, shown but never edited.
    ui::BaseTextBox* nummer(const QString& text, const char* feld);
    // The caption placed last (by beschriftung or box).
    ui::BaseLabel* letzteBeschriftung() const { return letzte_; }
    int zeile() const { return zeile_; }
    void weiter() { ++zeile_; }

private:
    ui::StandardForm2& form_;
    QString alias_;
    QGridLayout* felder_;
    int zeile_ = 0;
    ui::BaseLabel* letzte_ = nullptr;
};

// The fields beside the folder tree of the type, started for the record and the opener's folder.
ui::KatTreeView* feldUndOrdner(ui::StandardForm2& form, QGridLayout* felder, int typ, qint64 id, qint64 nkat,
                               ui::RightsCheck rights);

}  // namespace mivo::masters::catalogues
