#pragma once

#include "office/documents/ExcelTabelle.h"
#include "office/documents/Exportfilter.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::office::forms {

// `exfilter`: which columns of the main list (or of its details) go to the spreadsheet, under
// which headers and in which order, kept as named filters per list type and kind. Filter
// changes are written by "Exportfilter speichern" and "Exportieren"; "Abbrechen" drops them.
class ExfilterDialog : public QDialog {
    Q_OBJECT
public:
    ExfilterDialog(db::Database& db, int ntyp, const db::Cursor& curerg, const db::Cursor* curadt, QWidget* parent = nullptr);

    // The name of a new filter, and the file of the "..." button; replaceable for tests.
    std::function<QString()> nameFragen;
    std::function<QString(const QString& start)> dateiFragen;
    std::function<QStringList(const QStringList& koepfe)> sortierenFragen;  // empty: unchanged

    QComboBox* filter() const { return filter_; }
    QLineEdit* datei() const { return datei_; }
    QCheckBox* zusatz() const { return zusatz_; }
    QCheckBox* logisch() const { return logisch_; }
    QTableWidget* felder() const { return felder_; }
    QRadioButton* art(documents::Exportart a) const;
    QToolButton* loeschenKnopf() const { return loeschen_; }

    void neuerFilter();
    void filterLoeschen();
    void filterSpeichern();
    void sortieren();
    void alleMarkieren(bool markiert);
    void artWaehlen(documents::Exportart a);
    bool exportieren();
    void reject() override;  // "Abbrechen" and the close box: filter changes dropped

private:
    void laden();             // field table of the current filter into the grid
    documents::Feldtabelle ausGrid() const;
    void zustand();

    db::Database& db_;
    int ntyp_;
    const db::Cursor& curerg_;
    const db::Cursor* curadt_;
    documents::Exportfilterliste liste_;
    documents::ExcelTabelle data_;
    bool fuellt_ = false;

    QComboBox* filter_;
    QToolButton* neu_;
    QToolButton* loeschen_;
    QToolButton* speichern_;
    QLineEdit* datei_;
    QToolButton* dateiKnopf_;
    QRadioButton* arten_[3];
    QPushButton* sortieren_;
    QCheckBox* zusatz_;
    QCheckBox* logisch_;
    QTableWidget* felder_;
};

}  // namespace mivo::office::forms
