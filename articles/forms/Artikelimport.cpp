#include "articles/forms/Artikelimport.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/KatTreeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::articles {

Artikelimport::Artikelimport(const ui::FormSetup& setup, int eintragTyp, QWidget* parent)
    : StandardForm(setup, parent), eintragTyp_(eintragTyp) {
    setObjectName(QString::fromUtf8(kName));
    setWindowTitle(QStringLiteral("Artikel-Import"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    haupt->addLayout(g);
    g->addWidget(new QLabel(QStringLiteral("Datei"), this), 0, 0);
    auto* dateiZeile = new QHBoxLayout;
    datei_ = new QLineEdit(this);
    auto* waehlen = new QPushButton(QStringLiteral("..."), this);
    waehlen->setFixedWidth(32);
    dateiZeile->addWidget(datei_);
    dateiZeile->addWidget(waehlen);
    g->addLayout(dateiZeile, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Lieferant"), this), 1, 0);
    lieferant_ = new ui::BaseComboText(this);
    lieferant_->settings.ntype = 1;
    lieferant_->settings.canzeigefeld = QStringLiteral("adr_cmatch");
    g->addWidget(lieferant_, 1, 1);
    baum_ = new ui::KatTreeView(*this, ui::loggedInUserRights(), this);
    baum_->ntype = eintragTyp;
    haupt->addWidget(baum_, 10);
    material_ = new QCheckBox(QStringLiteral("Material in Kurz-und Langtext der Artikel übernehmen"), this);
    material_->setChecked(frame::getsetting(QStringLiteral("exlImportMatinBez"), QStringLiteral("1")).toString() == u"1");
    haupt->addWidget(material_);
    status_ = new QLabel(QStringLiteral("Import läuft...."), this);
    status_->setVisible(false);
    haupt->addWidget(status_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    abbrechen_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(abbrechen_);
    haupt->addStretch(1);
    haupt->addLayout(knoepfe);

    connect(waehlen, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Datei"), datei_->text(),
                                                       QStringLiteral("Artikellisten (*.xls *.xlsx *.001);;Alle Dateien (*)"));
        if (!f.isEmpty())
            datei_->setText(f);
    });
    connect(material_, &QCheckBox::clicked, this, [](bool on) {
        frame::savesetting(QStringLiteral("exlImportMatinBez"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(ok_, &QPushButton::clicked, this, &Artikelimport::ok);
    connect(abbrechen_, &QPushButton::clicked, this, &Artikelimport::reject);
    baum_->start(0);
    // Without folders of the type the tree is hidden and the form keeps to its boxes.
    resize(560, baum_->isHidden() ? 180 : 520);
}

void Artikelimport::ok() {
    const QString datei = datei_->text().trimmed();
    if (datei.isEmpty())
        return;
    ImportEinstellungen e;
    e.lieferant = lieferant_->value();
    e.eintragTyp = eintragTyp_;
    e.ordner = baum_->filing().filedFolders();
    e.materialInBezeichnung = material_->isChecked();
    e.fortschritt = [this](int fertig, int alle) {
        status_->setText(QStringLiteral("%1/%2").arg(fertig).arg(alle));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    ok_->setEnabled(false);
    abbrechen_->setEnabled(false);
    status_->setText(QStringLiteral("Import läuft...."));
    status_->setVisible(true);
    ergebnis_ = artikelImportieren(session(), datei, e);
    ok_->setEnabled(true);
    abbrechen_->setEnabled(true);
    status_->setVisible(false);
    switch (ergebnis_.status) {
    case ImportStatus::Fertig:
        accept();
        return;
    case ImportStatus::Abgewiesen:
        frame::basemsgbox(ergebnis_.meldung, frame::IconStop);
        // A refused file kind keeps the form open; missing header columns close it.
        if (ergebnis_.meldung != u"Format nicht unterstützt")
            accept();
        return;
    case ImportStatus::Fehler:
        frame::basemsgbox(ergebnis_.meldung + QStringLiteral("\nEs wurde nichts importiert."), frame::IconStop);
        return;
    }
}

}  // namespace mivo::articles
