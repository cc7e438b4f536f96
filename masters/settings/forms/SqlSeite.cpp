#include "masters/settings/forms/SqlSeite.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/settings/ServerModus.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace mivo::masters::settings::forms {

namespace {

struct Feld {
    const char* key;
    const char* caption;
};
constexpr Feld kFelder[] = {{"Server", "Serverpfad/IP"},     {"Port", "Port"},
                            {"Database", "Datenbank"},       {"RefreshRate", "Aktualisierungsrate"},
                            {"User", "Datenbank-Login"},     {"DBPW", "Datenbank-PW"},
                            {"LocalViewPath", "Pfad zu den lokalen Views"}};

}  // namespace

SqlSeite::SqlSeite(QWidget* parent) : SyseinstSeite(parent) {
    auto* g = new QGridLayout(this);
    modus = new QCheckBox(QStringLiteral("Sql-Modus für den aktuellen Mandanten aktivieren"), this);
    modus->setObjectName(QStringLiteral("sqlmodus"));
    g->addWidget(modus, 0, 0, 1, 2);
    int r = 1;
    for (const Feld& f : kFelder) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(f.key));
        b->setProperty("tag", QString::fromLatin1(f.key));
        g->addWidget(new QLabel(QString::fromUtf8(f.caption), this), r, 0);
        g->addWidget(b, r, 1);
        boxen_.push_back(b);
        if (kDbPasswort == QLatin1String(f.key)) {
            passwort_ = b;
            b->setEchoMode(QLineEdit::Password);
            connect(b, &QLineEdit::textEdited, this, [this] { passwortGetippt_ = true; });
        }
        connect(b, &QLineEdit::editingFinished, this, [this, b] { verlassen(b); });
        ++r;
    }
    testenKnopf = new ui::BaseButton(QStringLiteral("Testen"), this);
    g->addWidget(testenKnopf, r, 1, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setRowStretch(r + 1, 1);
    connect(modus, &QCheckBox::clicked, this, [this](bool an) { umschalten(an); });
    connect(testenKnopf, &QPushButton::clicked, this, [this] { testen(); });
}

void SqlSeite::freigeben(bool an) {
    for (QLineEdit* b : boxen_)
        b->setEnabled(an);
    testenKnopf->setEnabled(an);
}

void SqlSeite::aktivieren(bool) {
    ordner_ = netzDatenordner();
    const bool an = servermodusAn(ordner_);
    {
        const QSignalBlocker sperre(modus);
        modus->setChecked(an);
    }
    if (!an) {
        freigeben(vorbereitet_);
        return;
    }
    freigeben(true);
    for (QLineEdit* b : boxen_)
        if (b != passwort_)
            b->setText(getsqlconfigvalue(ordner_, kConnection, b->objectName()));
    passwort_->setText(kPlatzhalter);
    passwortGetippt_ = false;
}

void SqlSeite::umschalten(bool an) {
    const QSignalBlocker sperre(modus);
    if (an) {
        freigeben(true);
        vorbereitet_ = true;
        const Umschaltung u = servermodusEinschalten(ordner_, frame::appContext().tenant.cmandant);
        if (!u.ok) {
            modus->setChecked(false);
            frame::basemsgbox(u.meldung, frame::IconExclamation, QStringLiteral("mivo"));
            return;
        }
        modus->setChecked(true);
        // Stays on for the rest of this opening of the form.
        modus->setEnabled(false);
        return;
    }
    const Umschaltung u = servermodusAusschalten(ordner_);
    if (!u.ok) {
        modus->setChecked(true);
        frame::basemsgbox(u.meldung, frame::IconExclamation, QStringLiteral("mivo"));
        return;
    }
    modus->setChecked(false);
}

void SqlSeite::verlassen(QLineEdit* box) {
    if (ordner_.isEmpty() || !box->isEnabled())
        return;
    if (box == passwort_) {
        if (!passwortGetippt_ || box->text() == kPlatzhalter)
            return;
        passwortGetippt_ = false;
    }
    if (box->objectName() == u"Port" && !box->text().trimmed().isEmpty()) {
        bool ok = false;
        const int port = box->text().trimmed().toInt(&ok);
        if (!ok || port < 1 || port > 65535) {
            frame::basemsgbox(QStringLiteral("Port: bitte eine Zahl von 1 bis 65535 eingeben; der Wert wurde nicht gespeichert."),
                              frame::IconExclamation, QStringLiteral("mivo"));
            return;
        }
    }
    if (!setsqlconfigvalue(ordner_, kConnection, box->objectName(), box->text()))
        frame::basemsgbox(QStringLiteral("Der Wert \"%1\" konnte nicht gespeichert werden.").arg(box->objectName()), frame::IconStop,
                          QStringLiteral("mivo"));
}

void SqlSeite::testen() {
    const int r = mivoSqlConnect(ordner_);
    frame::basemsgbox(r > 0 ? QStringLiteral("OK") : r == -2 ? QStringLiteral("Verbdinung Ok, Datenbank nicht vorhanden") : QStringLiteral("Keine Verbindung"));
}

QLineEdit* SqlSeite::box(const QString& key) const {
    for (QLineEdit* b : boxen_)
        if (b->objectName() == key)
            return b;
    return nullptr;
}

}  // namespace mivo::masters::settings::forms
