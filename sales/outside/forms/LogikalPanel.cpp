#include "sales/outside/forms/LogikalPanel.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/Auftragszusatz.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/StandardForm2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::sales::outside::forms {

namespace P = mivo::fields::preisklasse_auftrag;
namespace PK = mivo::fields::preisklassen;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
QString alias(int status) { return QStringLiteral("preisklasse_auftrag_%1").arg(status); }
const QString kKatalog = QStringLiteral("preisklassen");

// The global price class a document row refers to, in the catalogue cursor; -1 when none.
int katalogZeile(db::DataSession& s, const db::Cursor& zeilen, int zeile) {
    const db::Cursor* k = s.cursor(kKatalog);
    const int ref = zeilen.fieldIndex(n(P::pka_nprkid));
    const int id = k ? k->fieldIndex(n(PK::prk_nid)) : -1;
    if (ref < 0 || id < 0)
        return -1;
    const qint64 gesucht = zeilen.value(zeile, ref).toInt();
    for (int r = 0; r < k->rowCount(); ++r)
        if (k->isVisible(r) && k->value(r, id).toInt() == gesucht)
            return r;
    return -1;
}

void fuellen(QTreeWidgetItem* item, const ProjektKnoten& k) {
    item->setText(0, k.text);
    item->setData(0, Qt::UserRole, k.schluessel);
    item->setData(0, Qt::UserRole + 1, k.tag);
}
void anhaengen(QTreeWidget* baum, QTreeWidgetItem* eltern, const std::vector<ProjektKnoten>& knoten) {
    for (const ProjektKnoten& k : knoten) {
        auto* item = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(baum);
        fuellen(item, k);
        anhaengen(baum, item, k.kinder);
        item->setExpanded(k.offen);
    }
}
}  // namespace

LogikalPanel::LogikalPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("Page22"));
    auto* layout = flach();
    seiten_ = new QTabWidget(this);
    seiten_->setObjectName(QStringLiteral("Basepageframe1"));
    layout->addWidget(seiten_);

    auto* preise = new QWidget(seiten_);
    auto* pl = new QVBoxLayout(preise);
    auto* kopf = new QHBoxLayout;
    status_ = new QTabBar(preise);
    for (const char* t : {"Längen/Stück Preise", "Preis/KG", "Oberflächen"})
        status_->addTab(QString::fromUtf8(t));
    kopf->addWidget(status_, 1);
    auto* ersetzen = new ui::BaseButton(QString(), preise);
    ersetzen->setObjectName(QStringLiteral("Basebutton23"));
    ersetzen->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    ersetzen->setToolTip(QStringLiteral("Auftragsbezogene Preisklassen durch die globalen ersetzen"));
    kopf->addWidget(ersetzen);
    pl->addLayout(kopf);
    grid_ = new ui::BaseGrid(preise, kontext_.form.lreadonly());
    grid_->setObjectName(QStringLiteral("Basegrid1"));
    pl->addWidget(grid_, 1);
    seiten_->addTab(preise, QStringLiteral("Preisklassen"));

    auto* daten = new QWidget(seiten_);
    auto* dl = new QHBoxLayout(daten);
    baum_ = new QTreeWidget(daten);
    baum_->setObjectName(QStringLiteral("dataTree"));
    baum_->setHeaderHidden(true);
    dl->addWidget(baum_, 1);
    auto* knoepfe = new QVBoxLayout;
    const std::pair<const char*, const char*> befehle[] = {{"Bearbeiten", "EDITGUID"}, {"Neu", "EDITGUID"}, {"Löschen", "DELETEGUID"}};
    int nr = 1;
    for (const auto& [text, modus] : befehle) {
        auto* b = new ui::BaseButton(QString::fromUtf8(text), daten);
        b->setObjectName(QStringLiteral("Basebutton%1").arg(nr++));
        const QString m = QString::fromLatin1(modus);
        connect(b, &QPushButton::clicked, this, [this, m] { ausfuehren(m); });
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch(1);
    dl->addLayout(knoepfe);
    seiten_->addTab(daten, QStringLiteral("Projektdaten"));

    connect(baum_, &QTreeWidget::itemDoubleClicked, this, [this] { ausfuehren(QStringLiteral("EDITGUID")); });
    connect(status_, &QTabBar::currentChanged, this, [this](int i) { statusZeigen(i + 1); });
    connect(ersetzen, &QPushButton::clicked, this, &LogikalPanel::ersetzen);
    connect(seiten_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            baumAufbauen();
        else
            statusZeigen(status_->currentIndex() + 1);
    });
}

void LogikalPanel::aktivieren(bool) {
    preisklassen_erstellen(kontext_.doc.session(), kontext_.doc.aufnid);
    if (seiten_->currentIndex() == 1)
        baumAufbauen();
    else
        statusZeigen(status_->currentIndex() + 1);
}

void LogikalPanel::statusZeigen(int status) {
    db::DataSession& s = kontext_.doc.session();
    db::Cursor* c = s.cursor(alias(status));
    if (!c) {
        db::OpenSpec spec;
        spec.keyFields = {n(P::pka_naufid), n(P::pka_nstatus)};
        spec.params = {kontext_.doc.aufnid, status};
        c = &s.openTable(n(P::kTable), alias(status), spec);
    } else if (!c->hasPendingChanges()) {
        c->requery();  // a row whose status changed shows under its new tab
    }
    c->first();
    // The class's name and discount code are the catalogue's; edits there are saved with the
    // document like the rows' own.
    if (!s.cursor(kKatalog))
        s.openTable(n(PK::kTable), kKatalog, {});
    const auto katalog = [&s](const db::Cursor& zeilen, int zeile) { return katalogZeile(s, zeilen, zeile); };
    grid_->setRecordSource(s, alias(status),
                           {{n(PK::prk_cbez), n(PK::prk_cbez), QStringLiteral("Preisklasse"), false, kKatalog, katalog},
                            {n(P::pka_nrab), n(P::pka_nrab), QStringLiteral("Rabatt")},
                            {n(P::pka_nzuschlag), n(P::pka_nzuschlag), QStringLiteral("Zuschlag")},
                            {n(P::pka_npreisgew), n(P::pka_npreisgew), QStringLiteral("Preis/KG")},
                            {n(P::pka_npreisflache), n(P::pka_npreisflache), QString::fromUtf8("Preis/m²")},
                            {n(PK::prk_crabcode), n(PK::prk_crabcode), QStringLiteral("Rabatt Code"), false, kKatalog, katalog},
                            {n(P::pka_nstatus), n(P::pka_nstatus), QStringLiteral("Status")}});
    grid_->AutoFit();
}

void LogikalPanel::ersetzen() {
    if (frame::basemsgbox(QStringLiteral("Möchten sie wirklich die Auftragsbezogenen Preisklassen\ndurch die globalen Preisklassen ersetzen ?"),
                          frame::ButtonsYesNo | frame::IconExclamation, QStringLiteral("mivo")) != frame::ResultYes)
        return;
    preisklassen_erstellen(kontext_.doc.session(), kontext_.doc.aufnid, true);
    for (int status = 1; status <= 3; ++status)
        kontext_.doc.session().close(alias(status));
    statusZeigen(status_->currentIndex() + 1);
}

void LogikalPanel::knotenAusBaum(std::vector<ProjektKnoten>& knoten, QTreeWidgetItem* eltern) const {
    const int anzahl = eltern ? eltern->childCount() : baum_->topLevelItemCount();
    for (int i = 0; i < anzahl; ++i) {
        QTreeWidgetItem* item = eltern ? eltern->child(i) : baum_->topLevelItem(i);
        ProjektKnoten k;
        k.offen = item->isExpanded();
        knotenAusBaum(k.kinder, item);
        knoten.push_back(std::move(k));
    }
}

void LogikalPanel::baumAufbauen() {
    std::vector<ProjektKnoten> vorher;
    knotenAusBaum(vorher, nullptr);
    baum_->clear();
    anhaengen(baum_, nullptr, projektbaum(kontext_.doc.aufnid, vorher));
    logiPos_ = logiPositionen(kontext_.doc.database(), kontext_.doc.aufnid);
}

void LogikalPanel::ausfuehren(const QString& modus) {
    QTreeWidgetItem* item = baum_->currentItem();
    if (!item)
        return;
    ProjektKnoten k;
    k.schluessel = item->data(0, Qt::UserRole).toString();
    k.tag = item->data(0, Qt::UserRole + 1).toString();
    const QString eltern = item->parent() ? item->parent()->data(0, Qt::UserRole).toString() : QString();
    bool geaendert = false;
    openlogikalprogdata(kontext_.doc.aufnid, modus, k, eltern, logiPos_, &geaendert);
    if (geaendert)
        baumAufbauen();
}

}  // namespace mivo::sales::outside::forms
