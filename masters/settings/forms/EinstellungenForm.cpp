#include "masters/settings/forms/EinstellungenForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/forms/Passwort2Dialog.h"
#include "masters/settings/SysEinstExport.h"
#include "masters/settings/forms/Knopfleiste.h"
#include "masters/settings/forms/SchalterSeite.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BasePageFrame.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo::masters::settings::forms {

EinstellungenForm::EinstellungenForm(const ui::FormSetup& setup, QWidget* parent) : ui::StandardForm(setup, parent) {
    setObjectName(QStringLiteral("einstellungen"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(760, 560);
    passwortAbfrage = [this](const QString& titel, bool system, const QString& wort) {
        return frame::passwort2(frame::appContext().tenant.database, titel, system, wort, this);
    };
    ordnerWahl = [](QWidget* p, const QString& start) {
        return frame::ordnerWaehlen(p, QStringLiteral("Verzeichnis wählen"), start);
    };
    exportDatei = [](QWidget* p) {
        return frame::dateiSpeichern(p, QStringLiteral("Export Sys."), QStringLiteral("syseinst.txt"),
                                     QStringLiteral("Text (*.txt)"));
    };

    const Katalog& k = arbeitsplatzKatalog();
    if (!k.fehler.isEmpty())
        frame::basemsgbox(k.fehler, frame::IconExclamation, QStringLiteral("Einstellungen"));
    stand = arbeitsplatzOeffnen(k.zeilen);

    seiten = new ui::BasePageFrame(this);
    optionen = new SchalterSeite(session(), stand.zeilen, {}, 30, seiten);
    seiten->addTab(optionen, QStringLiteral("Optionen"));

    verzeichnisse = new QWidget(seiten);
    verzeichnisse->setObjectName(QStringLiteral("verzeichnisse"));
    auto* g = new QGridLayout(verzeichnisse);
    const auto feld = [&](int zeile, const char* label, const QString& wert, QLineEdit*& box, ui::BaseButton*& knopf) {
        g->addWidget(new QLabel(QString::fromUtf8(label), verzeichnisse), zeile, 0);
        box = new QLineEdit(wert, verzeichnisse);
        g->addWidget(box, zeile, 1);
        knopf = new ui::BaseButton(QStringLiteral("..."), verzeichnisse);
        knopf->setAutoDefault(false);
        g->addWidget(knopf, zeile, 2);
        QLineEdit* b = box;
        connect(knopf, &QPushButton::clicked, this, [this, b] { ordnerWaehlen(b); });
    };
    feld(0, "Temporäres Verzeichnis", stand.tempfolder, tempfolder, tempKnopf);
    feld(1, "Datenverzeichnis", stand.datapath, datapath, dataKnopf);
    g->setRowStretch(2, 1);
    g->setColumnStretch(1, 1);
    seiten->addTab(verzeichnisse, QStringLiteral("Verzeichnisse"));
    seiten->setCurrentIndex(0);
    connect(seiten, &QTabWidget::currentChanged, this, [this](int i) {
        if (seiten->widget(i) == verzeichnisse)
            verzeichnisseAktiviert();
    });

    okKnopf = new ui::BaseButton(QStringLiteral("OK"), this);
    abbrechenKnopf = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    exportKnopf = new ui::BaseButton(QStringLiteral("Export Sys."), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(seiten, 1);
    l->addLayout(knopfleiste(exportKnopf, {okKnopf, abbrechenKnopf}));
    connect(okKnopf, &QPushButton::clicked, this, [this] { ok(); });
    connect(abbrechenKnopf, &QPushButton::clicked, this, [this] { abbrechen(); });
    connect(exportKnopf, &QPushButton::clicked, this, [this] { systemExportieren(this, exportDatei); });
}

void EinstellungenForm::verzeichnisseAktiviert() {
    if (frame::appContext().run.lentwicklung || lchecked)
        return;
    const bool ja = passwortAbfrage && passwortAbfrage(QStringLiteral("Systempfade ändern"), false, {});
    verzeichnisse->setEnabled(ja);
    lchecked = ja;
    if (!ja)
        finish(QDialog::Rejected);
}

void EinstellungenForm::ordnerWaehlen(QLineEdit* feld) {
    const QString gewaehlt = ordnerWahl ? ordnerWahl(this, QDir::fromNativeSeparators(feld->text().trimmed())) : QString();
    // A cancelled picker keeps the folder that stood in the field.
    if (!gewaehlt.isEmpty())
        feld->setText(QDir::toNativeSeparators(gewaehlt));
}

bool EinstellungenForm::ok() {
    optionen->ticksUebernehmen();
    stand.tempfolder = tempfolder->text();
    stand.datapath = datapath->text();
    if (const QString fehler = arbeitsplatzSpeichern(stand); !fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Einstellungen"));
        return false;
    }
    frame::basemsgbox(QStringLiteral("Manche Einstellungen werden erst nach Neustart des Programmes wirksam"),
                      frame::IconInformation);
    finish(QDialog::Accepted);
    return true;
}

void EinstellungenForm::abbrechen() { finish(QDialog::Rejected); }

void EinstellungenForm::resizeEvent(QResizeEvent* event) {
    ui::StandardForm::resizeEvent(event);
    if (optionen)
        optionen->setdisplaysettings();
}

}  // namespace mivo::masters::settings::forms
