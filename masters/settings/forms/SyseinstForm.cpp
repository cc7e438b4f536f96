#include "masters/settings/forms/SyseinstForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/forms/Passwort2Dialog.h"
#include "masters/settings/Schalterkatalog.h"
#include "masters/settings/SysEinstExport.h"
#include "masters/settings/SyseinstSpeichern.h"
#include "masters/settings/forms/Knopfleiste.h"
#include "masters/settings/forms/SchalterSeite.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BasePageFrame.h"
#include "ui/base/BasePasswort.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::masters::settings::forms {

namespace {

// The stand-in for a page nobody registered; its caption is the registry's name for it.
QWidget* fehlendeSeite(QWidget* parent, const QString& caption) {
    auto* seite = new QWidget(parent);
    auto* l = new QVBoxLayout(seite);
    auto* text = new QLabel(frame::nichtVerfuegbarText(caption, QStringLiteral("Seite nicht verfügbar")), seite);
    text->setObjectName(QStringLiteral("seitefehlt"));
    text->setAlignment(Qt::AlignCenter);
    l->addWidget(text);
    return seite;
}

}  // namespace

QString SyseinstForm::zugangswort() { return frame::getglobsetting(QStringLiteral("Administratorsperre")); }

SyseinstForm::SyseinstForm(const ui::FormSetup& setup, QWidget* parent) : ui::StandardForm(setup, parent) {
    setObjectName(QStringLiteral("syseinst"));
    setWindowTitle(QStringLiteral("Systemeinstellungen"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(900, 640);
    passwortAbfrage = [this](const QString& titel, bool system, const QString& wort) {
        return frame::passwort2(frame::appContext().tenant.database, titel, system, wort, this);
    };
    exportDatei = [](QWidget* p) {
        return frame::dateiSpeichern(p, QStringLiteral("Export Sys."), QStringLiteral("syseinst.txt"),
                                     QStringLiteral("Text (*.txt)"));
    };

    const Katalog& k = systemKatalog();
    if (!k.fehler.isEmpty())
        frame::basemsgbox(k.fehler, frame::IconExclamation, QStringLiteral("Systemeinstellungen"));
    stand = systemSchalterOeffnen(k.zeilen);

    seiten = new ui::BasePageFrame(this);
    seiten->setTabBarInRows();
    katalog = new SchalterSeite(session(), stand.zeilen, kBereichEntwicklung, 35, seiten);
    seiten->addTab(katalog, syseinstReiter().front());
    // The value pages are built when first needed: building and measuring all seventeen was
    // most of the form's opening.
    for (int i = 1; i < syseinstReiter().size(); ++i) {
        const QString caption = syseinstReiter().at(i);
        if (SyseinstSeitenBauer bauer = syseinstSeitenBauer(caption)) {
            auto* platzhalter = new QWidget(seiten);
            platzhalter->setObjectName(caption);
            offen_.push_back({caption, std::move(bauer), platzhalter});
            seiten->addTab(platzhalter, caption);
        } else {
            seiten->addTab(fehlendeSeite(seiten, caption), caption);
        }
    }
    seiten->setCurrentIndex(0);
    // Pages that load or bind on showing ("OXID", "Sql", "Logikal") learn of each showing.
    connect(seiten, &QTabWidget::currentChanged, this, [this](int i) {
        QWidget* tab = seiten->widget(i);
        for (std::size_t k = 0; k < offen_.size(); ++k)
            if (offen_[k].platzhalter == tab) {
                bauen(k);
                // The frame learns of the page now standing in the tab (its inner tab bars).
                seiten->reinit();
                break;
            }
        if (auto* seite = qobject_cast<SyseinstSeite*>(seiten->widget(i))) {
            const bool erstes = !seite->property("gezeigt").toBool();
            seite->setProperty("gezeigt", true);
            seite->aktivieren(erstes);
        }
    });

    okKnopf = new ui::BaseButton(QStringLiteral("OK"), this);
    speichernKnopf = new ui::BaseButton(QStringLiteral("Speichern"), this);
    abbrechenKnopf = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    exportKnopf = new ui::BaseButton(QStringLiteral("Export Sys."), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(seiten, 1);
    l->addLayout(knopfleiste(exportKnopf, {okKnopf, speichernKnopf, abbrechenKnopf}));
    connect(okKnopf, &QPushButton::clicked, this, [this] { ok(); });
    connect(speichernKnopf, &QPushButton::clicked, this, [this] { speichern(); });
    connect(abbrechenKnopf, &QPushButton::clicked, this, [this] { abbrechen(); });
    connect(exportKnopf, &QPushButton::clicked, this, [this] { exportieren(); });

    // Covers the whole form until the access word is given: every page and the buttons that
    // save them wait for it. Without a word there is nothing to give, and nothing to guard.
    if (!frame::appContext().run.lentwicklung && frame::gettestsetting(QStringLiteral("passwortschutz")).trimmed() == u"1" &&
        !ohneZugangswort()) {
        sperre = new ui::BasePasswort(this, {[] { return zugangswort(); }, {}});
        sperre->activate();
        connect(sperre, &ui::BasePasswort::passed, this, [this] { lchecked = true; });
    }
    // The prompt of the first showing asks before anything is shown: the pages stay hidden
    // behind it until the word is given.
    if (!frame::appContext().run.lentwicklung && !sperre && !ohneZugangswort())
        seiten->hide();
}

SyseinstSeite* SyseinstForm::bauen(std::size_t offen) {
    const OffeneSeite platz = offen_.at(offen);
    offen_.erase(offen_.begin() + std::ptrdiff_t(offen));
    const int index = seiten->indexOf(platz.platzhalter);
    SyseinstSeite* seite = platz.bauer(kontext_, seiten);
    {
        // The page takes its stand-in's place; the tab shown stays the same.
        const QSignalBlocker still(seiten);
        const int aktuell = seiten->currentIndex();
        seiten->removeTab(index);
        if (seite) {
            seite->setObjectName(platz.caption);
            seiten->insertTab(index, seite, platz.caption);
        } else {
            seiten->insertTab(index, fehlendeSeite(seiten, platz.caption), platz.caption);
        }
        seiten->setCurrentIndex(aktuell);
    }
    platz.platzhalter->hide();
    platz.platzhalter->deleteLater();
    if (!seite)
        return nullptr;
    wertseiten.push_back(seite);
    seite->laden();
    return seite;
}

void SyseinstForm::alleBauen() {
    while (!offen_.empty())
        bauen(0);
}

SyseinstSeite* SyseinstForm::wertseite(const QString& caption) {
    for (SyseinstSeite* seite : wertseiten)
        if (seite->objectName() == caption)
            return seite;
    for (std::size_t k = 0; k < offen_.size(); ++k)
        if (offen_[k].caption == caption)
            return bauen(k);
    return nullptr;
}

bool SyseinstForm::gesperrt() const { return sperre && !sperre->lPasswortRichtigEingegeben(); }

bool SyseinstForm::ohneZugangswort() { return zugangswort().trimmed().isEmpty(); }

void SyseinstForm::zugangPruefen() {
    if (frame::appContext().run.lentwicklung || sperre || lchecked) {
        seiten->show();
        return;
    }
    // A tenant whose administrator set no lock word yet: no entry could pass the prompt, so the
    // form opens as it is.
    if (ohneZugangswort()) {
        lchecked = true;
        seiten->show();
        return;
    }
    const bool ja = passwortAbfrage && passwortAbfrage(QStringLiteral("Passwort eingeben"), true, zugangswort());
    lchecked = ja;
    setEnabled(ja);
    if (!ja) {
        finish(QDialog::Rejected);
        return;
    }
    seiten->show();
}

void SyseinstForm::showEvent(QShowEvent* event) {
    ui::StandardForm::showEvent(event);
    if (gezeigt_)
        return;
    gezeigt_ = true;
    QTimer::singleShot(0, this, [this] { zugangPruefen(); });
}

void SyseinstForm::resizeEvent(QResizeEvent* event) {
    ui::StandardForm::resizeEvent(event);
    if (katalog)
        katalog->setdisplaysettings();
}

bool SyseinstForm::speichern() {
    if (gesperrt() || (!lchecked && !frame::appContext().run.lentwicklung))
        return false;
    // A save writes every page, those never shown with the values they load now.
    alleBauen();
    katalog->ticksUebernehmen();
    std::vector<Seitenschritt> schritte;
    for (const QString& caption : syseinstSpeicherfolge())
        for (SyseinstSeite* seite : wertseiten)
            if (seite->objectName() == caption)
                schritte.push_back({caption, [seite] { return seite->pruefen(); }, [seite] { return seite->schreiben(); }});
    const bool ok = syseinstSpeichern(session().database(), stand, schritte);
    katalog->setdisplaysettings();
    return ok;
}

bool SyseinstForm::ok() {
    if (!speichern())
        return false;
    finish(QDialog::Accepted);
    return true;
}

void SyseinstForm::abbrechen() { finish(QDialog::Rejected); }

void SyseinstForm::exportieren() { systemExportieren(this, exportDatei); }

}  // namespace mivo::masters::settings::forms
