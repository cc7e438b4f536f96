#pragma once

#include "office/documents/ExcelTabelle.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace mivo::office::forms {

// `export_pemdal`(kind): the planning rows its opener read into a spreadsheet; the kind names
// the export and proposes the file name.
class ExportPlanungDialog : public QDialog {
    Q_OBJECT
public:
    ExportPlanungDialog(const QString& art, documents::ExcelTabelle tabelle, QWidget* parent = nullptr);

    // Writes the list to the file; false, with the reason shown, when nothing was written.
    bool exportieren();

    QLineEdit* datei = nullptr;
    QPushButton* waehlen = nullptr;
    QPushButton* los = nullptr;
    QPushButton* abbrechen = nullptr;

private:
    QString art_;
    documents::ExcelTabelle tabelle_;
};

}  // namespace mivo::office::forms
