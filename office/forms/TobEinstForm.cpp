#include "office/forms/TobEinstForm.h"

#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/archive/Archivclient.h"
#include "office/archive/Kundenarchivverweise.h"
#include "office/forms/TobOrdnerDialog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace mivo::office::forms {

namespace {
const QString kAlias = QString::fromLatin1(archive::kVerweisAlias);
const QString kNichtVerfuegbar = QStringLiteral("Archiv nicht verfügbar");

QLineEdit* anzeige(QWidget* eltern, bool gesperrt) {
    auto* e = new QLineEdit(eltern);
    e->setReadOnly(true);
    e->setEnabled(!gesperrt);
    return e;
}
QWidget* zeile(QLineEdit* box, QPushButton* knopf) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box, 1);
    l->addWidget(knopf);
    return w;
}
}  // namespace

TobEinstForm::TobEinstForm(const ui::FormSetup& setup, qint64 adrid, TobDienste dienste, QWidget* parent)
    : ui::StandardForm(setup, parent), adrid_(adrid <= 0 ? 1 : adrid), d_(std::move(dienste)), seiten_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("tob_einst"));
    setModal(true);
    archive::verweiseOeffnen(session(), adrid_);

    auto* s1 = new QWidget;
    auto* f1 = new QFormLayout(s1);
    server_ = anzeige(s1, false);
    login_ = anzeige(s1, true);
    auto* k1 = new QPushButton(QStringLiteral("..."), s1);
    f1->addRow(QStringLiteral("Kundenarchiv Tobit"), zeile(server_, k1));
    f1->addRow(QStringLiteral("Login-name"), login_);
    seiten_->addTab(s1, QStringLiteral("Tobit"));

    auto* s2 = new QWidget;
    auto* f2 = new QFormLayout(s2);
    archiv_ = anzeige(s2, false);
    archivLogin_ = anzeige(s2, true);
    archivName_ = anzeige(s2, true);
    auto* k2 = new QPushButton(QStringLiteral("..."), s2);
    f2->addRow(QStringLiteral("Kundenarchiv Elo"), zeile(archiv_, k2));
    f2->addRow(QStringLiteral("Login-name"), archivLogin_);
    f2->addRow(QStringLiteral("Archiv"), archivName_);
    seiten_->addTab(s2, QStringLiteral("Elo-Office"));

    auto* s3 = new QWidget;
    auto* f3 = new QFormLayout(s3);
    ablage_ = anzeige(s3, false);
    auto* k3 = new QPushButton(QStringLiteral("..."), s3);
    f3->addRow(QStringLiteral("Kundenarchiv Outlook"), zeile(ablage_, k3));
    seiten_->addTab(s3, QStringLiteral("Outlook"));

    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    auto* l = new QVBoxLayout(this);
    l->addWidget(seiten_);
    l->addWidget(knoepfe);
    resize(520, 220);

    connect(k1, &QPushButton::clicked, this, &TobEinstForm::serverWaehlen);
    connect(k2, &QPushButton::clicked, this, &TobEinstForm::archivWaehlen);
    connect(k3, &QPushButton::clicked, this, &TobEinstForm::ablageWaehlen);
    connect(seiten_, &QTabWidget::currentChanged, this, &TobEinstForm::seiteAktiviert);
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] { ok(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &TobEinstForm::reject);
    anzeigen();
    seiteAktiviert(0);
}

void TobEinstForm::anzeigen() {
    const db::Cursor& c = *session().cursor(kAlias);
    server_->setText(archive::ersterName(c, adrid_, archive::kPostfachordner));
    archiv_->setText(archive::ersterName(c, adrid_, archive::kOrdnerarchiv));
    ablage_->setText(archive::ersterName(c, adrid_, archive::kMailablage));
}

void TobEinstForm::seiteAktiviert(int seite) {
    if (seite == 0) {
        login_->setText(d_.serverlogin);
        return;
    }
    if (seite != 1)
        return;
    archivLogin_->clear();
    archivName_->clear();
    std::shared_ptr<archive::Archivclient> a = d_.archiv ? d_.archiv() : nullptr;
    if (!a) {
        archivLogin_->setText(frame::nichtVerfuegbarText("archiv", kNichtVerfuegbar));
        return;
    }
    try {
        const qint64 user = a->activeuserid();
        if (user < 0) {
            archivLogin_->setText(QStringLiteral("Sie sind nicht bei Elo angemeldet"));
            return;
        }
        archivLogin_->setText(a->loadusername(user));
        archivName_->setText(a->getarcname());
    } catch (const std::exception&) {
        archivLogin_->setText(frame::nichtVerfuegbarText("archiv", kNichtVerfuegbar));
    }
}

void TobEinstForm::serverWaehlen() {
    QString fehler;
    const QStringList ordner = d_.serverordner ? d_.serverordner(fehler) : QStringList{};
    if (!d_.serverordner)
        fehler = frame::nichtVerfuegbarText("serverordner", QStringLiteral("Mailserver nicht verfügbar"));
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation);
        return;
    }
    TobOrdnerDialog picker(ordner, adrid_, {}, 1, session().cursor(kAlias), this);
    if (d_.zeigen)
        d_.zeigen(picker);
    anzeigen();
}

void TobEinstForm::archivWaehlen() {
    std::shared_ptr<archive::Archivclient> a = d_.archiv ? d_.archiv() : nullptr;
    if (!a) {
        frame::nichtVerfuegbar("archiv", kNichtVerfuegbar, frame::IconExclamation);
        return;
    }
    try {
        if (a->activeuserid() < 0) {
            frame::basemsgbox(QStringLiteral("Bitte erst anmelden"), frame::IconExclamation, QStringLiteral("Anmelden"));
            return;
        }
        const qint64 id = a->doselarctree(QStringLiteral("ELO-Kundenarchiv auswählen"));
        if (id == 0) {
            frame::basemsgbox(QStringLiteral("Kein Verzeichnis gewählt"), frame::IconInformation, {}, 2);
            return;
        }
        if (id < 0) {
            frame::basemsgbox(QStringLiteral("Fehler ") + QString::number(id).rightJustified(10), frame::IconStop);
            return;
        }
        archive::verweisSetzen(*session().cursor(kAlias), adrid_, archive::kOrdnerarchiv, QString::number(id).rightJustified(10),
                               a->getentryname(id));
    } catch (const std::exception&) {
        frame::nichtVerfuegbar("archiv", kNichtVerfuegbar, frame::IconExclamation);
        return;
    }
    anzeigen();
}

void TobEinstForm::ablageWaehlen() {
    const QString ordner = d_.ablageWaehlen ? d_.ablageWaehlen(this) : QString();
    if (ordner.isEmpty())
        return;
    archive::verweisSetzen(*session().cursor(kAlias), adrid_, archive::kMailablage, QDir::cleanPath(ordner),
                           QDir(ordner).dirName());
    anzeigen();
}

bool TobEinstForm::ok() {
    if (!frame::mivo_tblupdate(session(), kAlias, true))
        return false;
    QDialog::accept();
    if (d_.browserOeffnen)
        d_.browserOeffnen(adrid_);
    return true;
}

void TobEinstForm::reject() {
    session().cursor(kAlias)->revert();
    QDialog::reject();
}

}  // namespace mivo::office::forms
