#include "sales/positions/forms/ArbeitsschritteSeite.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "sales/positions/editor/PositionEdit.h"
#include "schema/Fields.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {
constexpr int kNummer = 0, kName = 1, kAuswahl = 2;
}

ArbeitsschritteSeite::ArbeitsschritteSeite(PositionSeitenKontext& kontext, QWidget* parent)
    : PositionSeite(parent), kontext_(kontext) {
    auto* l = flach();
    liste = new QTreeWidget(this);
    liste->setObjectName(QStringLiteral("oleTree"));
    liste->setColumnCount(3);
    liste->setHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Arbeitsschritt"), QStringLiteral("Auswahl")});
    liste->setRootIsDecorated(false);
    liste->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
    liste->header()->setStretchLastSection(false);
    liste->setColumnWidth(kNummer, 80);
    liste->setColumnWidth(kAuswahl, 70);
    l->addWidget(liste, 3);
    bemerkungLabel = new ui::BaseLabel(QStringLiteral("Bemerkung"), this);
    l->addWidget(bemerkungLabel);
    bemerkung = new ui::BaseEdit(this);
    bemerkung->setObjectName(QString::fromUtf8(fields::posschritte::pos_mbem));
    l->addWidget(bemerkung, 1);
    connect(bemerkung, &ui::BaseEdit::userChanged, this, [this] { bemerkung->confirm(); });
    connect(liste, &QTreeWidget::currentItemChanged, this, [this] { knotenGewechselt(); });
    connect(liste, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* k, int spalte) { geaendert(k, spalte); });
}

void ArbeitsschritteSeite::zeigen(QTreeWidgetItem* knoten, const Arbeitsschritt& s) {
    const bool vorher = fuellen_;
    fuellen_ = true;
    knoten->setText(kNummer, QString::number(s.nummer));
    knoten->setText(kName, s.name);
    knoten->setCheckState(kAuswahl, s.gewaehlt ? Qt::Checked : Qt::Unchecked);
    knoten->setData(kNummer, Qt::UserRole, s.zeile);  // node data: the row id
    knoten->setData(kName, Qt::UserRole, s.arbid);    // node cargo: the step
    fuellen_ = vorher;
}

void ArbeitsschritteSeite::aktivieren(bool erstes) {
    fuellen_ = true;
    liste->clear();
    schritte_ = posschritte(kontext_.edit);
    if (erstes)  // the rows' cursor is open now; the remark follows its current row
        kontext_.form.binder().bind(*bemerkung, QString::fromUtf8(kSchritte), QString::fromUtf8(fields::posschritte::pos_mbem));
    const bool schreibbar = !kontext_.form.lreadonly();
    for (const Arbeitsschritt& s : schritte_) {
        auto* k = new QTreeWidgetItem(liste);
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (schreibbar)
            f |= Qt::ItemIsEditable | Qt::ItemIsUserCheckable;
        k->setFlags(f);
        zeigen(k, s);
    }
    bemerkungLabel->setVisible(kontext_.edit.belegArt == 11);
    fuellen_ = false;
    if (!schritte_.isEmpty())
        liste->setCurrentItem(liste->topLevelItem(0));
    knotenGewechselt();
}

void ArbeitsschritteSeite::knotenGewechselt() {
    QTreeWidgetItem* k = liste->currentItem();
    db::Cursor& zeilen = schrittZeilen(kontext_.edit);
    const qint64 zeile = k ? k->data(kNummer, Qt::UserRole).toLongLong() : 0;
    const bool gefunden = zeile != 0 && zeilen.locateById(zeile);
    if (k && zeile != 0 && !gefunden)
        frame::basemsgbox(QStringLiteral("Datensatz wurde nicht gefunden!"), frame::ButtonsOk | frame::IconExclamation,
                          QStringLiteral("mivo"));
    if (gefunden)
        bemerkung->refreshFromCursor();
    else
        bemerkung->clear();
    bemerkung->setEnabled(gefunden && !kontext_.form.lreadonly());
}

void ArbeitsschritteSeite::geaendert(QTreeWidgetItem* knoten, int spalte) {
    if (fuellen_ || !knoten)
        return;
    const int i = liste->indexOfTopLevelItem(knoten);
    if (i < 0 || i >= schritte_.size())
        return;
    Arbeitsschritt& s = schritte_[i];
    if (spalte == kAuswahl)
        schrittAnhaken(kontext_.edit, s, knoten->checkState(kAuswahl) == Qt::Checked);
    else if (spalte == kNummer)
        schrittNummer(kontext_.edit, s, knoten->text(kNummer));
    else
        return;
    zeigen(knoten, s);
    knotenGewechselt();
}

}  // namespace mivo::sales::forms
