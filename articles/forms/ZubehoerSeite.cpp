#include "articles/forms/ZubehoerSeite.h"

#include "articles/pages/Seitenregeln.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles {

namespace zub = mivo::fields::zubehoerartikel;
namespace A = mivo::fields::artikel;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kZubehoer = QStringLiteral("zubehoerartikel");
}  // namespace

ZubehoerSeite::ZubehoerSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("zubehoer"));
    db::DataSession& s = kontext_.form.session();
    if (!s.cursor(kZubehoer)) {
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} = ? OR {} = ?", zub::zub_nartid, zub::zub_nartid2);
        spec.params = {kontext_.artnid, kontext_.artnid};
        s.openTable(n(zub::kTable), kZubehoer, spec);
    }
    reiter = new QTabBar(this);
    reiter->setObjectName(QStringLiteral("seiten"));
    reiter->addTab(QStringLiteral("Zubehörartikel für diesen Artikel"));
    reiter->addTab(QStringLiteral("Artikel in denen dieser Artikel als Zubehör verwendet wird"));
    liste = new QTableWidget(this);
    liste->setObjectName(QStringLiteral("grid"));
    liste->setColumnCount(2);
    liste->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Bezeichnung")});
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdAdd = new ui::BaseButton(QStringLiteral("Hinzufügen"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete = new ui::BaseButton(QStringLiteral("Löschen"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    artikelLabel = new ui::BaseLabel(QStringLiteral("Artikel:"), this);
    artikel = new ui::BaseComboText(this);
    artikel->setObjectName(n(zub::zub_nartid2));
    artikel->settings.ntype = 2;
    artikel->settings.canzeigefeld = n(A::art_ckbez);
    if (ui::lookupTypeRow(2))
        kontext_.form.binder().bind(*artikel, kZubehoer, n(zub::zub_nartid2));
    else
        artikel->setEnabled(false);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdAdd);
    unten->addWidget(cmdDelete);
    unten->addWidget(artikelLabel);
    unten->addWidget(artikel, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(reiter);
    l->addWidget(liste, 1);
    l->addLayout(unten);
    connect(reiter, &QTabBar::currentChanged, this, [this] { DisplayValues(); });
    connect(liste, &QTableWidget::currentCellChanged, this, [this] { SetRecord(); });
    connect(cmdAdd, &QPushButton::clicked, this, &ZubehoerSeite::hinzufuegen);
    connect(cmdDelete, &QPushButton::clicked, this, &ZubehoerSeite::loeschen);
    connect(artikel, &ui::BaseComboText::changeRaised, this, &ZubehoerSeite::zubehoerGewaehlt);
}

void ZubehoerSeite::aktivieren(bool) { DisplayValues(); }

void ZubehoerSeite::DisplayValues(qint64 link) {
    db::Cursor* c = kontext_.form.session().cursor(kZubehoer);
    if (!c)
        return;
    const int vorher = liste->currentRow();
    const bool umgekehrt = reiter->currentIndex() == 1;
    const std::vector<pages::ZubehoerZeile> zeilen = pages::zubehoerListe(kontext_.form.session(), *c, kontext_.artnid, umgekehrt);
    const QSignalBlocker sperre(liste);
    liste->setRowCount(int(zeilen.size()));
    int ziel = 0;
    for (int i = 0; i < int(zeilen.size()); ++i) {
        const pages::ZubehoerZeile& z = zeilen[std::size_t(i)];
        auto* nr = new QTableWidgetItem(z.nr);
        nr->setData(Qt::UserRole, z.link);
        liste->setItem(i, 0, nr);
        liste->setItem(i, 1, new QTableWidgetItem(z.bez));
        if (link != 0 && z.link == link)
            ziel = i;
    }
    if (link == 0)
        ziel = (vorher >= 0 && vorher < int(zeilen.size())) ? vorher : 0;
    if (!zeilen.empty())
        liste->setCurrentCell(ziel, 0);
    for (QWidget* w : {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(artikelLabel),
                       static_cast<QWidget*>(artikel)})
        w->setVisible(!umgekehrt);
    SetRecord();
}

void ZubehoerSeite::SetRecord() {
    db::Cursor* c = kontext_.form.session().cursor(kZubehoer);
    const QTableWidgetItem* item = liste->item(liste->currentRow(), 0);
    if (!c || !item || !c->locateById(item->data(Qt::UserRole).toLongLong()))
        return;
    artikel->Refresh();
}

void ZubehoerSeite::hinzufuegen() {
    db::Cursor* c = kontext_.form.session().cursor(kZubehoer);
    if (!c)
        return;
    const qint64 id = c->appendWithDefaults();
    c->setValue(n(zub::zub_nartid), kontext_.artnid);
    c->setValue(n(zub::zub_nartid2), 0);
    DisplayValues(id);
}

void ZubehoerSeite::loeschen() {
    if (listenzeileLoeschen(kontext_, kZubehoer, liste))
        DisplayValues();
}

void ZubehoerSeite::zubehoerGewaehlt() { DisplayValues(); }

}  // namespace mivo::articles
