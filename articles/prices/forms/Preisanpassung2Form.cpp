#include "articles/prices/forms/Preisanpassung2Form.h"

#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::articles::prices {

Preisanpassung2Form::Preisanpassung2Form(db::Database& db, Artikelliste liste, QWidget* parent)
    : PreisanpassungRahmen(db, std::move(liste), PreisReiter::Verkauf, QStringLiteral("preisanpassung2"), QStringLiteral("preisevk"),
                           parent) {
    auto* raster = new QGridLayout;
    aenderung = WertZeile::anlegen(*raster, 0, QStringLiteral("Preiserhöhung/-senkung"), QStringLiteral("aenderung"), this);
    art = new QComboBox(this);
    art->setObjectName(QStringLiteral("art"));
    art->addItems({QStringLiteral("%"), QStringLiteral("€")});
    art->setEnabled(false);
    connect(aenderung.haken, &QCheckBox::toggled, art, &QWidget::setEnabled);
    raster->addWidget(art, 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("Preisgruppe"), this), 1, 0);
    preisgruppe = new ui::BaseComboText(this);
    preisgruppe->setObjectName(QStringLiteral("preisgruppe"));
    preisgruppe->settings.ntype = 98;
    preisgruppe->settings.canzeigefeld = QString::fromLatin1(fields::preisgrp::pgp_cbez);
    preisgruppe->Init();
    raster->addWidget(preisgruppe, 1, 1, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("Ohne Eingabe wird der Standardpreis geändert"), this), 2, 1, 1, 2);
    inhalt()->addLayout(raster);
    inhalt()->addStretch(1);
    knoepfeAnlegen();
}

bool Preisanpassung2Form::ok() {
    VkAnpassung o;
    if (!aenderung.lesen(o.aenderung))
        return false;
    o.alleArtikel = alleArtikel->isChecked();
    o.inEuro = art->currentIndex() == 1;
    o.preisgruppe = preisgruppe->value();
    return laufen(o.alleArtikel, [&](const Fortschritt& f) { return vkPreisanpassung(db_, liste_, o, f); });
}

}  // namespace mivo::articles::prices
