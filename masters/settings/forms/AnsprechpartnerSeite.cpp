#include "masters/settings/forms/AnsprechpartnerSeite.h"

#include "frame/core/GlobalSettings.h"
#include "masters/settings/FibuEinstellungen.h"
#include "masters/settings/SyseinstWerte.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <cmath>

namespace mivo::masters::settings::forms {

namespace {

const QString kAnsprechpartner = QStringLiteral("Ansprechpartner");
constexpr int kPersonTyp = 8;

struct Art {
    int typ;
    const char* caption;
};
constexpr Art kArten[] = {{9, "Anfragen"},     {10, "Angebote"},    {11, "Aufträge"},     {114, "Beschichtungs-Lieferscheine"},
                          {14, "Lieferscheine"}, {13, "Rechnungen"}, {51, "Gutschriften"}, {12, "Bestellungen"},
                          {19, "Preisanfragen"}};

QString schluessel(int typ) { return QStringLiteral("ansprech") + QString::number(typ); }

}  // namespace

AnsprechpartnerSeite::AnsprechpartnerSeite(QWidget* parent) : SyseinstSeite(parent) {
    verfuegbar_ = ui::lookupTypeRow(kPersonTyp).has_value();
    auto* g = new QGridLayout(this);
    int r = 0;
    for (const Art& a : kArten) {
        auto* b = new ui::BaseComboText(this);
        b->setObjectName(schluessel(a.typ));
        b->setProperty("tag", schluessel(a.typ));
        b->settings.ntype = kPersonTyp;
        b->settings.canzeigefeld = QString::fromUtf8(fields::person::per_cname);
        b->setEnabled(verfuegbar_);
        g->addWidget(new QLabel(QString::fromUtf8(a.caption), this), r, 0);
        g->addWidget(b, r, 1);
        boxen_.push_back(b);
        ++r;
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(r, 1);
}

void AnsprechpartnerSeite::laden() {
    ids_.clear();
    for (std::size_t i = 0; i < boxen_.size(); ++i) {
        ids_.push_back(qint64(std::llround(zahlWert(frame::getglobsetting(schluessel(kArten[i].typ), QStringLiteral("0"), kAnsprechpartner)))));
        if (verfuegbar_)
            boxen_[i]->setValue(ids_.back());
    }
}

QString AnsprechpartnerSeite::schreiben() {
    for (std::size_t i = 0; i < boxen_.size(); ++i) {
        const QString key = schluessel(kArten[i].typ);
        if (!frame::saveglobsetting(key, ganzeZahl(double(verfuegbar_ ? boxen_[i]->value() : ids_[i])), kAnsprechpartner))
            return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(key);
    }
    return {};
}

ui::BaseComboText* AnsprechpartnerSeite::box(int typ) const {
    for (std::size_t i = 0; i < boxen_.size(); ++i)
        if (kArten[i].typ == typ)
            return boxen_[i];
    return nullptr;
}

}  // namespace mivo::masters::settings::forms
