/*
 * Shows one row for each configured path, with a caption, a text box and a button that opens a
 * folder or file dialog. The rows follow the table from verzeichnisSchluessel(), and its index
 * also addresses boxen_ and knoepfe_, so the three must keep the same order and length. A chosen
 * path only changes the box; it is stored when the form saves, just like typed text.
 */
#include "masters/settings/forms/VerzeichnisSeite.h"

#include "frame/core/GlobalSettings.h"
#include "frame/forms/Dateiwahl.h"
#include "masters/settings/Verzeichnisse.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace mivo::masters::settings::forms {

VerzeichnisSeite::VerzeichnisSeite(QWidget* parent) : SyseinstSeite(parent) {
    // Both dialogs are held as replaceable functions taking the parent and a start path; an empty
    // result means that nothing was chosen.
    ordnerWahl = [](QWidget* p, const QString& start) {
        return frame::ordnerWaehlen(p, QStringLiteral("Verzeichnis wählen"), start);
    };
    dateiWahl = [](QWidget* p, const QString& start) {
        return frame::dateiOeffnen(p, QStringLiteral("Adress-Liste"), start, QStringLiteral("Excel (*.xls)"));
    };
    auto* g = new QGridLayout(this);
    const auto& k = verzeichnisSchluessel();
    for (std::size_t i = 0; i < k.size(); ++i) {
        const QString key = QString::fromUtf8(k[i].key);
        auto* box = new QLineEdit(this);
        box->setObjectName(key);
        box->setProperty("tag", key);
        auto* knopf = new QToolButton(this);
        knopf->setText(QStringLiteral("..."));
        g->addWidget(new QLabel(QString::fromUtf8(k[i].caption), this), int(i), 0);
        g->addWidget(box, int(i), 1);
        g->addWidget(knopf, int(i), 2);
        boxen_.push_back(box);
        knoepfe_.push_back(knopf);
        // The index is captured by value, so each button keeps its own row after the loop has
        // moved on.
        connect(knopf, &QToolButton::clicked, this, [this, i] { waehlen(i); });
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(int(k.size()), 1);
}

void VerzeichnisSeite::waehlen(std::size_t i) {
    const VerzeichnisSchluessel& s = verzeichnisSchluessel()[i];
    // The table names the box whose text opens the dialog, by index. This may be another row, and
    // its current text counts, even if it is not saved yet.
    const QString start = boxen_[std::size_t(s.start)]->text();
    const QString gewaehlt = s.datei ? dateiWahl(this, start) : ordnerWahl(this, start);
    // A cancelled dialog leaves the box as it was.
    if (!gewaehlt.isEmpty())
        boxen_[i]->setText(gewaehlt);
}

void VerzeichnisSeite::laden() {
    // An empty `documentpath` reads as the program's print folder; the box shows it, the save keeps it.
    for (std::size_t i = 0; i < boxen_.size(); ++i)
        boxen_[i]->setText(frame::getglobsetting(QString::fromUtf8(verzeichnisSchluessel()[i].key)));
}

// Stores each text as it stands, empty ones included, and stops at the first failure; rows above
// the failed one have already been saved.
QString VerzeichnisSeite::schreiben() {
    for (std::size_t i = 0; i < boxen_.size(); ++i) {
        const QString key = QString::fromUtf8(verzeichnisSchluessel()[i].key);
        if (!frame::saveglobsetting(key, boxen_[i]->text()))
            return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(key);
    }
    return {};
}

QLineEdit* VerzeichnisSeite::box(const QString& key) const {
    for (QLineEdit* b : boxen_)
        if (b->objectName() == key)
            return b;
    return nullptr;
}

// Finds the row by its box, since the buttons carry no key, and returns the button at the same
// index; an unknown key gives null.
QToolButton* VerzeichnisSeite::knopf(const QString& key) const {
    for (std::size_t i = 0; i < boxen_.size(); ++i)
        if (boxen_[i]->objectName() == key)
            return knoepfe_[i];
    return nullptr;
}

}  // namespace mivo::masters::settings::forms
