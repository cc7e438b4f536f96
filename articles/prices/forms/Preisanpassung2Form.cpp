#include "articles/prices/forms/Preisanpassung2Form.h"

#include "articles/prices/Auswahllisten.h"
#include "articles/prices/forms/PreisReiter.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "ui/base/Fortschritt.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::articles::prices {

Preisanpassung2Form::Preisanpassung2Form(db::Database& db, Artikelliste liste, QWidget* parent)
    : QWidget(parent, Qt::Window), db_(db), liste_(std::move(liste)) {
    setObjectName(QStringLiteral("preisanpassung2"));
    setWindowTitle(QStringLiteral("Preisanpassung"));
    auto* layout = new QVBoxLayout(this);
    reiter = new PreisReiter(PreisReiter::Verkauf, this, [this] { return liste_; });
    layout->addWidget(reiter);
    auto* auswahl = new QGroupBox(this);
    auto* auswahlZeile = new QHBoxLayout(auswahl);
    nurAusgewaehlte = new QRadioButton(QStringLiteral("nur ausgewählte Artikel"), auswahl);
    alleArtikel = new QRadioButton(QStringLiteral("Alle Artikel dieses Ordners"), auswahl);
    nurAusgewaehlte->setChecked(true);
    auswahlZeile->addWidget(nurAusgewaehlte);
    auswahlZeile->addWidget(alleArtikel);
    layout->addWidget(auswahl);

    auto* raster = new QGridLayout;
    aenderung = WertZeile::anlegen(*raster, 0, QStringLiteral("Preiserhöhung/-senkung"), QStringLiteral("aenderung"), this);
    art = new QComboBox(this);
    art->setObjectName(QStringLiteral("art"));
    art->addItems({QStringLiteral("%"), QStringLiteral("€")});
    art->setEnabled(false);
    connect(aenderung.haken, &QCheckBox::toggled, art, &QWidget::setEnabled);
    raster->addWidget(art, 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("Preisgruppe"), this), 1, 0);
    preisgruppe = new QComboBox(this);
    preisgruppe->setObjectName(QStringLiteral("preisgruppe"));
    preisgruppe->addItem(QString(), 0);
    for (const Auswahl& a : preisgruppen(db_))
        preisgruppe->addItem(a.text, a.id);
    raster->addWidget(preisgruppe, 1, 1, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("Ohne Eingabe wird der Standardpreis geändert"), this), 2, 1, 1, 2);
    layout->addLayout(raster);
    layout->addStretch(1);

    auto* knoepfe = new QHBoxLayout;
    btnManuell = new QPushButton(QStringLiteral("Preise manuell anpassen"), this);
    btnManuell->setObjectName(QStringLiteral("btnManuell"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(btnManuell);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnOk);
    knoepfe->addWidget(btnAbbrechen);
    layout->addLayout(knoepfe);
    connect(btnManuell, &QPushButton::clicked, this, &Preisanpassung2Form::manuell);
    connect(btnOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QWidget::close);
}

bool Preisanpassung2Form::ok() {
    VkAnpassung o;
    if (!aenderung.lesen(o.aenderung))
        return false;
    o.alleArtikel = alleArtikel->isChecked();
    o.inEuro = art->currentIndex() == 1;
    o.preisgruppe = preisgruppe->currentData().toLongLong();
    ui::Fortschritt fortschritt(this);
    fortschritt.setCaption(QStringLiteral("Artikel werden angepasst"));
    fortschritt.setMax(int(zuBearbeiten(liste_, o.alleArtikel).size()));
    const PreisLauf lauf = vkPreisanpassung(db_, liste_, o, [&](int erledigt, int) {
        fortschritt.setValue(erledigt);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    fortschritt.hide();
    if (!lauf.ok) {
        frame::basemsgbox(QStringLiteral("Die Preise wurden nicht angepasst; es wurde nichts gespeichert.\n") + lauf.fehler,
                          frame::IconStop, QStringLiteral("Preisanpassung"));
        return false;
    }
    frame::setStatusText(angepasstMeldung(lauf.angepasst));
    frame::appContext().refresh.laktualisieren = true;
    emit frame::appEvents().listRefreshRequested();
    close();
    return true;
}

void Preisanpassung2Form::manuell() {
    const QVariant liste = alsArgument(liste_);
    close();
    nav::openEntryForm({QStringLiteral("preisevk"), {liste}, true, false});
}

}  // namespace mivo::articles::prices
