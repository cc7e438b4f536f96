/*
 * Edits the telephony settings of the workstation, which take effect by three routes. Choosing a
 * line goes straight to the device, the bound check boxes write their setting at each click, and
 * the prefixes are written in ok(). The constructor connects to the device and sets bereit_ only
 * if it reports at least one line. ok() saves, closes the dialog, announces the restart and then
 * calls the callback.
 */
#include "office/forms/TapiEinstellungenDialog.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "office/documents/Telefongeraet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace {

// A setting counts as on only if its trimmed text is exactly "1"; a missing one falls back to "0"
// and is off.
bool an(const char* name) { return frame::getsetting(QString::fromUtf8(name), QStringLiteral("0")).toString().trimmed() == u"1"; }

// A check box bound to a workstation setting, saved at each click.
QCheckBox* einstellungsBox(QWidget* parent, const QString& text, const char* name) {
    auto* box = new QCheckBox(text, parent);
    box->setChecked(an(name));
    // Connected after setChecked(), so loading the stored state does not write it back. The lambda
    // keeps the bare pointer name, which must therefore outlive the box; the callers pass string
    // literals.
    QObject::connect(box, &QCheckBox::toggled, parent, [name](bool on) {
        frame::savesetting(QString::fromUtf8(name), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return box;
}

}  // namespace

TapiEinstellungenDialog::TapiEinstellungenDialog(documents::Telefongeraet& geraet, std::function<void()> neustart, QWidget* parent)
    : QDialog(parent), geraet_(geraet), neustart_(std::move(neustart)) {
    setWindowTitle(QStringLiteral("Tapi-Einstellungen"));
    setModal(true);
    leitung_ = new QComboBox(this);
    // verbinden() returns an error text, and an empty one means that the device is connected.
    const bool verbunden = geraet_.verbinden().isEmpty();
    if (verbunden && geraet_.numlines() > 0) {
        // linename() answers for the current line, so the loop has to select each line in turn to
        // get its name. The line selected before is remembered and put back afterwards; otherwise
        // the device would be left on the last one.
        const int gemerkt = geraet_.currentlineid();
        for (int i = 0; i < geraet_.numlines(); ++i) {
            geraet_.setCurrentlineid(i);
            leitung_->addItem(geraet_.linename(), i);
        }
        geraet_.setCurrentlineid(gemerkt);
        leitung_->setCurrentIndex(leitung_->findData(gemerkt));
        bereit_ = true;
    }
    // Connected after the list is filled, so that filling and preselecting do not count as a
    // choice. Index -1 means no selection and carries no line number.
    connect(leitung_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            geraet_.setCurrentlineid(leitung_->itemData(i).toInt());
    });
    auto* konfigurieren = new QPushButton(QStringLiteral("Konfigurieren"), this);
    auto* waehlparameter = new QPushButton(QStringLiteral("Wählparameter"), this);
    // The line adapter is configured on the phone system's side; it has no dialogs of its own.
    for (QPushButton* b : {konfigurieren, waehlparameter}) {
        // Keeps these buttons from taking over the default role when they have the focus, so Enter
        // on the dialog stays with OK.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [] {
            frame::basemsgbox(QStringLiteral("Das Telefoniegerät wird an der Telefonanlage eingestellt; hier ist das nicht verfügbar."),
                              frame::IconInformation);
        });
    }
    zuruecksetzen_ = new QCheckBox(QStringLiteral("Nach Anruf Tapi-Gerät zurücksetzen"), this);
    zuruecksetzen_->hide();  // the device has no such property
    ausgehend_ = einstellungsBox(this, QStringLiteral("Dieses Gerät auch für ausgehende Anrufe verwenden"), "tapicallasynch");
    // The prefixes have no change handler; closing the dialog without OK drops what was typed.
    vornummer_ = new QLineEdit(frame::getsetting(QStringLiteral("vornummer"), QString()).toString().trimmed(), this);
    vornummer2_ = new QLineEdit(frame::getsetting(QStringLiteral("vornummer2"), QString()).toString().trimmed(), this);
    anzeigen_ = einstellungsBox(this, QStringLiteral("Eingehende Anrufe anzeigen"), "ruf_anzeigen");

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(konfigurieren);
    knoepfe->addWidget(waehlparameter);
    knoepfe->addStretch();
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ok->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    ok->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(ok, &QDialogButtonBox::accepted, this, &TapiEinstellungenDialog::ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie das TAPI-Gerät für die Rufnummen-Identifizierung aus"), this));
    layout->addWidget(leitung_);
    layout->addLayout(knoepfe);
    layout->addWidget(zuruecksetzen_);
    layout->addWidget(ausgehend_);
    layout->addWidget(new QLabel(QStringLiteral("Nummer für Amtsholung für Nebenstellenanlagen (ausgehend)"), this));
    layout->addWidget(vornummer_);
    layout->addWidget(new QLabel(QStringLiteral("Nummer für Amtsholung für Nebenstellenanlagen (eingehend)"), this));
    layout->addWidget(vornummer2_);
    layout->addWidget(anzeigen_);
    layout->addWidget(ok);
    // The message already appears while the dialog is being constructed, so callers have to check
    // bereit() before opening it.
    if (!bereit_)
        frame::basemsgbox(QStringLiteral("Kein Tapi Gerät vorhanden"));
}

void TapiEinstellungenDialog::ok() {
    frame::savesetting(QStringLiteral("vornummer"), vornummer_->text().trimmed());
    frame::savesetting(QStringLiteral("vornummer2"), vornummer2_->text().trimmed());
    // The box saves itself when clicked, but an untouched one has written nothing. This line
    // stores an explicit value too: with the setting missing and the box never clicked, "0" is
    // written.
    frame::savesetting(QStringLiteral("ruf_anzeigen"), anzeigen_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    accept();
    frame::basemsgbox(QStringLiteral("Neustart ist erforderlich"), frame::IconInformation, QStringLiteral("Neustart"));
    // The callback runs last, after the settings are written and the message is closed; it may be
    // empty, and then nothing is restarted.
    if (neustart_)
        neustart_();
}

}  // namespace mivo::office::forms
