#include "office/forms/ProjektBestellungenSeite.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "office/forms/ProjektOrdnerwahl.h"
#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektBestellungen.h"
#include "office/projects/ProjektSpeichern.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace pj = mivo::office::projects;

namespace {

constexpr int kBestellungen = 12;  // type code of purchase orders

QString jaNein(bool wert) { return wert ? QStringLiteral("Ja") : QStringLiteral("Nein"); }
QString datum(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

ProjektBestellungenSeite::ProjektBestellungenSeite(pj::Projekt& projekt, QWidget* parent) : ProjektSeite(projekt, parent) {
    setObjectName(QStringLiteral("pgBestellungen"));
    auto* layout = new QVBoxLayout(this);
    liste_ = projektListe(this, {QStringLiteral("Bestellnr"), QStringLiteral("Lieferant"), QStringLiteral("Datum"), QStringLiteral("Lieferdatum"),
                                 QStringLiteral("Bestellt"), QStringLiteral("Wareneingang")});
    layout->addWidget(liste_);
    auto* knoepfe = new QHBoxLayout;
    neu_ = new QPushButton(QStringLiteral("Neue Bestellung"), this);
    hinzufuegen_ = new QPushButton(QStringLiteral("Bestellung hinzufügen"), this);
    knoepfe->addWidget(neu_);
    knoepfe->addWidget(hinzufuegen_);
    knoepfe->addStretch();
    layout->addLayout(knoepfe);
    connect(neu_, &QPushButton::clicked, this, &ProjektBestellungenSeite::neueBestellung);
    connect(hinzufuegen_, &QPushButton::clicked, this, &ProjektBestellungenSeite::bestellungHinzufuegen);
    connect(liste_, &QTreeWidget::itemDoubleClicked, this,
            [](QTreeWidgetItem* item) { nav::openEntryForm({QStringLiteral("bestell"), {item->data(0, Qt::UserRole)}}); });
}

void ProjektBestellungenSeite::aktivieren() {
    neu_->setEnabled(!projektLesend(this, projekt_));
    hinzufuegen_->setEnabled(!projektLesend(this, projekt_));
    liste_->clear();
    geschuetzt(QStringLiteral("Bestellungen"), [this] {
        const QDate heute = QDate::currentDate();
        for (const pj::ProjektBestellung& b : pj::projektBestellungen(projekt_)) {
            auto* item = new QTreeWidgetItem(liste_, {b.nummer, b.lieferant, datum(b.datum), datum(b.lieferdatum), jaNein(b.bestellt),
                                                      jaNein(b.erledigt)});
            item->setData(0, Qt::UserRole, b.id);
            if (pj::bestellungVerspaetet(b, heute))
                for (int spalte = 0; spalte < liste_->columnCount(); ++spalte)
                    item->setForeground(spalte, QColor(Qt::red));
        }
    });
}

void ProjektBestellungenSeite::neueBestellung() {
    if (projektLesend(this, projekt_) || !pj::projektSpeichern(projekt_))
        return;
    QString& schluessel = frame::appContext().nav.akt_ckey;
    const QString vorher = schluessel;
    const std::optional<qint64> ordner = projektOrdnerWaehlen(kBestellungen, this);
    if (ordner) {
        // (nid, folder, supplier, linked sales record, sales record whose number it takes)
        nav::EntryFormCall aufruf{QStringLiteral("bestell"), {0, *ordner, 0, projekt_.aufnid, projekt_.aufnid}};
        aufruf.modal = true;
        nav::openEntryForm(aufruf);
    }
    schluessel = vorher;
}

void ProjektBestellungenSeite::bestellungHinzufuegen() {
    if (projektLesend(this, projekt_) || !pj::projektSpeichern(projekt_))
        return;
    const std::optional<ui::LookupPick> wahl = ui::navigatorPick({kBestellungen, 0, {}, this}, QStringLiteral("Die Auswahl der Bestellungen ist"));
    if (!wahl || wahl->id <= 0)
        return;
    geschuetzt(QStringLiteral("Bestellung hinzufügen"), [&] { pj::bestellungVerknuepfen(projekt_, wahl->id); });
    aktivieren();
}

}  // namespace mivo::office::forms
