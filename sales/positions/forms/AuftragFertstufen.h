#pragma once

#include "sales/positions/forms/PositionSeite.h"

#include <QAbstractTableModel>

class QTableView;

namespace mivo::db {
class Cursor;
}

namespace mivo::sales::forms {

// The stage list of the panel: one line per production stage of the catalogue, with the
// progress of the edited position in that stage from its `fertstufe_pos` row. A stage without
// a row (one that is not tracked) shows empty progress cells that cannot be edited. Edits go
// into the editor's buffers; the editor's save stores them, a changed stage name too.
class FertigungsstufenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    FertigungsstufenModell(db::Cursor& stufen, db::Cursor& fortschritt, bool nurLesen, QObject* parent = nullptr);

    enum Spalte { Stufe, InFertigung, Abgeschlossen, Fertig };
    void neuLesen();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int fortschrittZeile(int zeile) const;  // row of `fertstufe_pos`, -1 when none

    db::Cursor& stufen_;
    db::Cursor& fortschritt_;
    bool nurLesen_;
    std::vector<int> zeilen_;  // visible rows of the stage cursor
};

// The panel `auftrag_fertstufen` of the page "Fertigungsstufen". Its first activation makes the
// position's rows of the tracked stages (in the editor's buffer); every activation refreshes it.
class AuftragFertstufen : public PositionSeite {
    Q_OBJECT
public:
    AuftragFertstufen(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    QTableView* liste() const { return liste_; }
    FertigungsstufenModell* modell() const { return modell_; }

private:
    PositionSeitenKontext& kontext_;
    QTableView* liste_ = nullptr;
    FertigungsstufenModell* modell_ = nullptr;
};

}  // namespace mivo::sales::forms
