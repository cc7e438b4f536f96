/*
 * Shows two stock containers of an article in inner tabs and creates each one when its tab is
 * first activated. Activating the page and switching tabs both lead to innenAktivieren(), which
 * keeps the created containers in inhalt_.
 */
#include "articles/forms/LagerSeite.h"

#include "articles/forms/ArtikelSeiten.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace mivo::articles {

namespace {
struct Innen {
    const char* caption;
    const char* klasse;
};
const Innen kInnen[] = {{"Lagerbestände", "lagerbestand"}, {"Lagerbewegungen", "lagerbewegungen"}};
}  // namespace

LagerSeite::LagerSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("pageframe1"));
    for (const Innen& i : kInnen) {
        auto* tab = new QWidget(seiten);
        new QVBoxLayout(tab);
        seiten->addTab(tab, QString::fromUtf8(i.caption));
    }
    l->addWidget(seiten);
    // Connected after the tabs are added, because adding the first one makes QTabWidget emit
    // currentChanged and would build a container already in the constructor.
    connect(seiten, &QTabWidget::currentChanged, this, [this](int i) { innenAktivieren(i); });
}

// The page's own flag is ignored: each inner tab has its own first time, told by its empty slot in
// inhalt_.
void LagerSeite::aktivieren(bool) { innenAktivieren(seiten->currentIndex()); }

void LagerSeite::innenAktivieren(int i) {
    if (i < 0 || i > 1)
        return;
    const bool erstes = !inhalt_[i];
    if (erstes) {
        QWidget* tab = seiten->widget(i);
        inhalt_[i] = new ContainerSeite(kontext_, QString::fromUtf8(kInnen[i].caption), QString::fromUtf8(kInnen[i].klasse), tab);
        tab->layout()->addWidget(inhalt_[i]);
        inhalt_[i]->show();
    }
    inhalt_[i]->aktivieren(erstes);
}

}  // namespace mivo::articles
