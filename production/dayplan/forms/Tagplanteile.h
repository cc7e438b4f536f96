#pragma once

#include <QDate>
#include <QString>

#include <vector>

class QCheckBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QWidget;

namespace mivo::db {
class Cursor;
}
namespace mivo::ui {
class BaseButton;
class BaseLabel;
}  // namespace mivo::ui

namespace mivo::production::dayplan::forms {

// The parts the day-plan entry (`tagplan`) and the day plans per project (`tagplan2`) are both
// built of, and what their OK and "Abbrechen" do alike.

// A number with German decimals; a date as dd.MM.yyyy, empty for none.
QString planZahl(double wert, int stellen);
QString planDatum(const QDate& datum);
// A line box named after its field, read-only unless the user enters it.
QLineEdit* planFeld(QWidget* form, const QString& name, bool nurLesen = true);
// The heading "Tagesplan", larger and bold.
ui::BaseLabel* planTitel(QWidget* form);
// A button named `name` (none when empty), appended to the row.
ui::BaseButton* planKnopf(QWidget* form, QHBoxLayout* zeile, const QString& text, const QString& name = {});

// The label-value rows of a plan's grid, one below the other.
class Planraster {
public:
    Planraster(QWidget* form, QGridLayout* raster) : form_(form), raster_(raster) {}
    // The label, the value, and what stands behind it (a tick, a unit, a second value).
    void zeile(const QString& text, QWidget* wert, QWidget* dahinter = nullptr, QWidget* einheit = nullptr);
    // The label and a value across the row's three value columns.
    void breit(const QString& text, QWidget* wert);
    // A row without label: the layout across the value columns.
    void einruecken(QLayout* layout);
    // Minutes, "min", and their hours beside.
    void minuten(const QString& text, QLineEdit*& min, QLineEdit*& std, const QString& name, bool minNurLesen, bool stdNurLesen);

private:
    QWidget* form_;
    QGridLayout* raster_;
    int zeile_ = 0;
};

// A tick of the plan and the plan's field it shows.
struct Planhaken {
    QCheckBox* box;
    const char* feld;
};
// A tick named after its field, appended to the row.
QCheckBox* planHaken(QWidget* form, QHBoxLayout* zeile, const QString& text, const char* feld);
void hakenZeigen(const std::vector<Planhaken>& haken, const db::Cursor& plan);
// Writes the ticks that differ from the plan's fields.
void hakenUebernehmen(const std::vector<Planhaken>& haken, db::Cursor& plan);

// The delivery date as typed: empty is none; a text that is no date is said and refused.
bool lieferdatumLesen(const QLineEdit* feld, QDate& datum);
// Minutes and their hours into the two boxes.
void minutenZeigen(QLineEdit* min, QLineEdit* std, double minuten);
// After OK saved the plan: the list is to show it, list and tree refresh; the form closes accepted.
void planGespeichert(QDialog& form, qint64 id);
// "Abbrechen": with changes only when the user confirms.
bool abbrechenBestaetigt(bool geaendert);

}  // namespace mivo::production::dayplan::forms
