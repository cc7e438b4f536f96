#include "exchange/forms/DstvNcForm.h"

#include "frame/core/AppEvents.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "output/Services.h"
#include "ui/base/BaseButton.h"
#include "ui/base/OkAbbrechen.h"
#include "ui/base/BaseLabel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace {

const QString kTitel = QStringLiteral("NC-Dateien");
// Workstation settings: the folder the folder dialog starts in, and the order number the list
// carries when the first file names none ("-").
const QString kStartordner = QStringLiteral("ncstartordner");
const QString kAuftragsnr = QStringLiteral("ncauftragsnr");

}  // namespace

DstvNcDialoge& dstvNcDialoge() {
    static DstvNcDialoge d{[](const QString& start) {
        return frame::ordnerWaehlen(nullptr, QStringLiteral("Ordner auswählen"), start,
                                    QStringLiteral("Bitte wählen Sie einen Ordner mit NC-Dateien aus"));
    }};
    return d;
}

std::unique_ptr<DstvNcForm> dstvNcForm(const ui::FormSetup& setup) {
    const QString start = frame::getsetting(kStartordner, QStringLiteral("c:\\ncx")).toString();
    const QString ordner = dstvNcDialoge().ordner(QDir(start).exists() ? start : QDir::homePath());
    if (ordner.isEmpty())
        return nullptr;
    const QStringList dateien = cad::ncDateien(ordner);
    if (dateien.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Keine NC-dateien in diesem Ordner gefunden"), frame::IconExclamation, kTitel);
        return nullptr;
    }
    cad::NcOrdner gelesen = cad::ncOrdnerLesen(dateien, [](const QString& datei) {
        frame::setStatusText(QStringLiteral("Lese Datei ") + QDir::toNativeSeparators(datei));
    });
    frame::setStatusText(QString());
    if (!gelesen.fehler.isEmpty()) {
        frame::basemsgbox(gelesen.fehler + QStringLiteral("\nEs wurde nichts übernommen."), frame::IconStop, kTitel);
        return nullptr;
    }
    cad::ncAuftragsnrErsetzen(gelesen.teile, frame::getsetting(kAuftragsnr, QString()).toString());
    return std::make_unique<DstvNcForm>(setup, cad::ncSchnittteile(gelesen.teile));
}

DstvNcForm::DstvNcForm(const ui::FormSetup& setup, QVector<cad::NcTeil> teile, QWidget* parent)
    : StandardForm(setup, parent), teile_(std::move(teile)) {
    setObjectName(QStringLiteral("dstv-nc"));
    setWindowTitle(QString());
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* titel = new ui::BaseLabel(QStringLiteral("NC-Dateien einlesen"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titel->setFont(f);
    haupt->addWidget(titel);

    const QStringList& spalten = cad::ncSpalten();
    grid = new QTableWidget(teile_.size(), spalten.size(), this);
    grid->setObjectName(QStringLiteral("grid1"));
    grid->setHorizontalHeaderLabels(spalten);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    for (int r = 0; r < teile_.size(); ++r)
        for (int c = 0; c < spalten.size(); ++c) {
            auto* zelle = new QTableWidgetItem(cad::ncWert(teile_[r], c));
            if (c == 5 || (c >= 8 && c <= 19))
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, zelle);
        }
    grid->resizeColumnsToContents();
    if (!teile_.isEmpty())
        grid->setCurrentCell(0, 0);
    haupt->addWidget(grid, 1);

    const ui::OkAbbrechen knoepfe = ui::okAbbrechen(haupt, this);
    ok = knoepfe.ok;
    abbrechen = knoepfe.abbrechen;
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });
    resize(1100, 560);
}

bool DstvNcForm::okClick() {
    const auto pfad = output::shell().askSaveFile(QStringLiteral("Speichern"), QStringLiteral("test.opti"), QStringLiteral("OPTI"));
    if (!pfad)
        return false;
    const cad::OptiDatei liste = cad::optiSchreiben(teile_, grid->currentRow());
    if (!liste.fehler.isEmpty()) {
        frame::basemsgbox(liste.fehler + QStringLiteral("\nEs wurde keine Datei geschrieben."), frame::IconStop, kTitel);
        return false;
    }
    // Written whole or not at all: a half list would feed the saw wrong bars.
    QSaveFile datei(*pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(liste.inhalt) != liste.inhalt.size() || !datei.commit()) {
        frame::basemsgbox(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(*pfad)),
                          frame::IconStop, kTitel);
        return false;
    }
    finish(QDialog::Accepted);
    return true;
}

void DstvNcForm::cancelClick() { finish(QDialog::Rejected); }

}  // namespace mivo::exchange::forms
