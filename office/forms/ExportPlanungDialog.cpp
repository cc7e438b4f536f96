#include "office/forms/ExportPlanungDialog.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/documents/ExcelExport.h"
#include "output/FileOutputs.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace {
const QString kTitel = QStringLiteral("Export Planung");
}

ExportPlanungDialog::ExportPlanungDialog(const QString& art, documents::ExcelTabelle tabelle, QWidget* parent)
    : QDialog(parent), art_(art.trimmed().isEmpty() ? QStringLiteral("export_planung") : art.trimmed()), tabelle_(std::move(tabelle)) {
    setObjectName(QStringLiteral("export_pemdal"));
    setWindowTitle(kTitel);
    auto* haupt = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    datei = new QLineEdit(this);
    datei->setObjectName(QStringLiteral("datei"));
    // The kind names the file, in the folder last saved into (else the documents folder).
    datei->setText(QDir::toNativeSeparators(output::saveDialogStart(art_ + QStringLiteral(".xlsx"))));
    waehlen = new QPushButton(QStringLiteral("..."), this);
    zeile->addWidget(datei, 1);
    zeile->addWidget(waehlen);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Datei"), zeile);
    haupt->addLayout(form);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    los = new QPushButton(QStringLiteral("Exportieren"), this);
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(los);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    connect(waehlen, &QPushButton::clicked, this, [this] {
        const auto& dialog = documents::excelDienste().speicherDialog;
        if (!dialog) {
            frame::nichtVerfuegbar("speicherDialog", QStringLiteral("Die Dateiauswahl ist nicht verfügbar."), frame::IconExclamation, kTitel);
            return;
        }
        const QString vorschlag = datei->text().trimmed();
        const QString gewaehlt = dialog(kTitel, vorschlag.isEmpty() ? art_ + QStringLiteral(".xlsx") : QDir::fromNativeSeparators(vorschlag));
        if (!gewaehlt.trimmed().isEmpty())
            datei->setText(gewaehlt);
    });
    connect(los, &QPushButton::clicked, this, [this] {
        if (exportieren())
            accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 110);
}

bool ExportPlanungDialog::exportieren() {
    if (datei->text().trimmed().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie die Datei an, in die exportiert werden soll."), frame::IconExclamation, kTitel);
        return false;
    }
    documents::ExcelAuftrag auftrag;
    auftrag.datei = datei->text().trimmed();
    return documents::excelExport(tabelle_, auftrag);
}

}  // namespace mivo::office::forms
