#pragma once

#include "sales/documents/forms/BelegPanels.h"

#include <QDate>
#include <QHash>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace mivo::ui {
class BaseGrid;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::panels::forms {

// The page "Termine" of the sales document form: the document's dates in three frames, each
// with its calendar week, and the list of the document's tasks and appointments with
// "Hinzufügen" and "Löschen". Date edits stay in the form's buffer; a date copied into the
// positions is committed at once. On a read-only document the dates and the series switch are
// read-only, the list and its buttons stay usable.
class TerminePanel : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    TerminePanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    // Rebuilds the task list, keeping the current row where it still exists.
    void refreshappointments();

    struct Zeile {
        ui::BaseTextBox* datum = nullptr;
        QLabel* woche = nullptr;
    };
    const std::array<Zeile, 13>& zeilen() const { return zeilen_; }
    ui::BaseGrid* liste() const { return liste_; }
    QCheckBox* serien() const { return serien_; }
    QPushButton* hinzufuegen() const { return hinzufuegen_; }
    QPushButton* loeschen() const { return loeschen_; }
    // The task of the list's current row, 0 without one.
    qint64 aktuelleAufgabe() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int zeileVon(QObject* box) const;
    void wocheZeigen(int zeile);
    // Leaving a date box: false keeps the focus in it.
    bool verlassen(int zeile);

    sales::forms::BelegSeitenKontext& kontext_;
    std::array<Zeile, 13> zeilen_{};
    QHash<QObject*, QDate> beimBetreten_;
    ui::BaseGrid* liste_ = nullptr;
    QCheckBox* serien_ = nullptr;
    QPushButton* hinzufuegen_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    bool serienHinweis_ = false;  // "Serientermine nicht verfügbar" told once
};

}  // namespace mivo::sales::panels::forms
