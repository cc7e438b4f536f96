#pragma once

#include "time/project/Stundenraster.h"
#include "ui/base/StandardForm2.h"

#include <QSet>

class QComboBox;
class QTableWidget;
class QTableWidgetItem;

namespace mivo::time::project::forms {

// `zeiterfassung(nid)`: the hours of a labour-leasing order's persons, one person at a time, in
// a grid of days (row 0 the days, column 0 the titles: "Arbeitsbeginn", "Arbeitsende",
// "Normalstunden" and one row per wage type). Edited columns are marked "*" and written by OK
// or when another person is chosen; invoiced days are locked.
class StundenrasterForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    StundenrasterForm(const ui::FormSetup& setup, qint64 auftrag, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void refreshgrid();
    // Writes the marked columns of the person shown; false when a day could not be written.
    bool speichern();
    void personWaehlen(int index);
    // "Abbrechen": marked days not yet written are dropped only when the user says so.
    bool abbrechen();
    qint64 person() const { return person_; }
    int spalteVon(const QDate& tag) const;  // the grid column of a day, -1 outside the period
    bool markiert(int spalte) const { return geaendert_.contains(spalte); }

    QComboBox* mitarbeiter = nullptr;
    QTableWidget* raster = nullptr;

protected:
    bool beforeSave() override;

private:
    void zelleGeaendert(QTableWidgetItem* item);
    void setzen(int zeile, int spalte, const QString& text, bool gesperrt, bool kursiv);

    Rasterauftrag auftrag_;
    std::vector<Rasterlohnart> lohnarten_;
    std::vector<Rasterperson> personen_;
    qint64 person_ = 0;
    int personIndex_ = -1;
    QSet<int> geaendert_;
    bool fuellt_ = false;
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::project::forms
