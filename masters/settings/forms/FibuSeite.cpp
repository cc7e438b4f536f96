#include "masters/settings/forms/FibuSeite.h"

#include "frame/core/GlobalSettings.h"
#include "frame/forms/Dateiwahl.h"
#include "masters/settings/FibuEinstellungen.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::masters::settings::forms {

namespace {
// Rows of fibuSchluessel(): 1..3 the customer, supplier and booking files, 4 the notice address,
// 5..7 the GDI file names.
constexpr std::size_t kKunden = 1, kBuchungen = 3, kEmail = 4, kEingang = 5;
}  // namespace

FibuSeite::FibuSeite(QWidget* parent) : SyseinstSeite(parent) {
    ordnerWahl = [](QWidget* p, const QString& start) {
        return frame::ordnerWaehlen(p, QStringLiteral("Austauschverzeichnis"), start);
    };
    auto* l = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(this);
    auto* gl = new QVBoxLayout(gruppe);
    auto* knoepfe = new QButtonGroup(this);
    for (std::size_t i = 0; i < fibuOptionen().size(); ++i) {
        auto* r = new QRadioButton(fibuOptionen()[i], gruppe);
        r->setObjectName(fibuOptionen()[i]);
        r->setEnabled(int(i) + 1 != kFibuVarial);
        knoepfe->addButton(r, int(i) + 1);
        gl->addWidget(r);
        optionen.push_back(r);
    }
    l->addWidget(gruppe);
    auto* g = new QGridLayout;
    for (std::size_t i = 0; i < fibuSchluessel().size(); ++i) {
        const QString key = QString::fromUtf8(fibuSchluessel()[i].key);
        auto* label = new QLabel(QString::fromUtf8(fibuSchluessel()[i].caption), this);
        auto* box = new QLineEdit(this);
        box->setObjectName(key);
        box->setProperty("tag", key);
        g->addWidget(label, int(i), 0);
        g->addWidget(box, int(i), 1);
        boxen_.push_back(box);
        beschriftungen_.push_back(label);
    }
    ordnerKnopf = new QToolButton(this);
    ordnerKnopf->setText(QStringLiteral("..."));
    g->addWidget(ordnerKnopf, 0, 2);
    g->setColumnStretch(1, 1);
    l->addLayout(g);
    l->addStretch(1);
    connect(knoepfe, &QButtonGroup::idClicked, this, [this](int id) { waehlen(id); });
    connect(ordnerKnopf, &QToolButton::clicked, this, [this] {
        // A cancelled dialog leaves the folder as it was.
        if (const QString ordner = ordnerWahl(this, boxen_[0]->text()); !ordner.isEmpty())
            boxen_[0]->setText(ordner);
    });
}

void FibuSeite::laden() {
    option_ = frame::getglobsetting(kFibu, QStringLiteral("1")).trimmed().toInt();
    for (std::size_t i = 0; i < optionen.size(); ++i) {
        const QSignalBlocker block(optionen[i]);
        optionen[i]->setAutoExclusive(false);
        optionen[i]->setChecked(int(i) + 1 == option_);
        optionen[i]->setAutoExclusive(true);
    }
    for (std::size_t i = 0; i < boxen_.size(); ++i)
        boxen_[i]->setText(frame::getglobsetting(QString::fromUtf8(fibuSchluessel()[i].key), {}, kDatev));
    anzeigen();
}

void FibuSeite::waehlen(int option) {
    if (option < 1 || option > int(optionen.size()) || option == kFibuVarial)
        return;
    option_ = option;
    optionen[std::size_t(option - 1)]->setChecked(true);
    if (const auto namen = fibuDateinamen(option))
        for (std::size_t i = 0; i < 3; ++i)
            boxen_[kKunden + i]->setText((*namen)[i]);
    anzeigen();
}

void FibuSeite::anzeigen() {
    const FibuAnzeige a = fibuAnzeige(option_);
    for (std::size_t i = kKunden; i <= kBuchungen; ++i) {
        boxen_[i]->setVisible(a.dateienSichtbar);
        beschriftungen_[i]->setVisible(a.dateienSichtbar);
        boxen_[i]->setEnabled(a.dateienAktiv);
    }
    boxen_[kEmail]->setVisible(a.dateienSichtbar);
    beschriftungen_[kEmail]->setVisible(a.dateienSichtbar);
    for (std::size_t i = kEingang; i < boxen_.size(); ++i) {
        boxen_[i]->setVisible(a.gdiSichtbar);
        beschriftungen_[i]->setVisible(a.gdiSichtbar);
    }
}

QString FibuSeite::schreiben() {
    if (!frame::saveglobsetting(kFibu, ganzeZahl(option_)))
        return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(kFibu);
    for (std::size_t i = 0; i < boxen_.size(); ++i) {
        const QString key = QString::fromUtf8(fibuSchluessel()[i].key);
        if (!frame::saveglobsetting(key, boxen_[i]->text(), kDatev))
            return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(key);
    }
    return {};
}

QLineEdit* FibuSeite::box(const QString& key) const {
    for (QLineEdit* b : boxen_)
        if (b->objectName() == key)
            return b;
    return nullptr;
}

QLabel* FibuSeite::beschriftung(const QString& key) const {
    for (std::size_t i = 0; i < boxen_.size(); ++i)
        if (boxen_[i]->objectName() == key)
            return beschriftungen_[i];
    return nullptr;
}

}  // namespace mivo::masters::settings::forms
