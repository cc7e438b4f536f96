#include "office/forms/TobOrdnerDialog.h"

#include "office/archive/Kundenarchivverweise.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo::office::forms {

namespace {
constexpr int kIdRolle = Qt::UserRole;
}  // namespace

TobOrdnerDialog::TobOrdnerDialog(const QStringList& ordner, qint64 adrid, const QString& startid, int modus,
                                 db::Cursor* links, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), baum_(new QTreeWidget(this)), adrid_(adrid),
      modus_(modus == 2 ? 2 : 1), links_(links) {
    setObjectName(QStringLiteral("tob_ordner"));
    setWindowTitle(QStringLiteral("Tobit Archiv wählen"));
    setModal(true);
    baum_->setHeaderHidden(true);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addWidget(baum_);
    l->addWidget(knoepfe);
    resize(420, 480);

    QStringList namen = ordner;
    if (!startid.isEmpty()) {
        gefunden_ = namen.contains(startid);
        if (!gefunden_)
            return;
    }
    auto* wurzel = new QTreeWidgetItem(baum_, {startid.isEmpty() ? QStringLiteral("Archive") : startid.section(u'/', -1)});
    wurzel->setData(0, kIdRolle, startid);
    wurzel->setIcon(0, style()->standardIcon(QStyle::SP_DriveNetIcon));
    // Siblings in the order of their names: parents before children when sorted.
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    namen.removeDuplicates();
    QHash<QString, QTreeWidgetItem*> nach;
    nach.insert(startid, wurzel);
    for (const QString& name : namen) {
        if (name == startid || (!startid.isEmpty() && !name.startsWith(startid + u'/')))
            continue;
        const QString eltern = name.contains(u'/') ? name.section(u'/', 0, -2) : QString();
        QTreeWidgetItem* oben = nach.value(eltern, wurzel);
        auto* k = new QTreeWidgetItem(oben, {name.section(u'/', -1)});
        k->setData(0, kIdRolle, name);
        k->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        nach.insert(name, k);
    }
    wurzel->setExpanded(true);
    if (modus_ != 1)
        return;
    QList<archive::Verweis> vorhanden = links_ ? archive::verweise(*links_, adrid_) : QList<archive::Verweis>{};
    for (QTreeWidgetItemIterator it(baum_); *it; ++it) {
        QTreeWidgetItem* k = *it;
        const QString id = k->data(0, kIdRolle).toString();
        if (id.isEmpty())
            continue;
        const bool verknuepft = std::any_of(vorhanden.begin(), vorhanden.end(), [&](const archive::Verweis& v) { return v.id == id; });
        k->setCheckState(0, verknuepft ? Qt::Checked : Qt::Unchecked);
        if (verknuepft) {
            baum_->setCurrentItem(k);
            baum_->scrollToItem(k);
        }
    }
}

QTreeWidgetItem* TobOrdnerDialog::knoten(const QString& id) const {
    for (QTreeWidgetItemIterator it(baum_); *it; ++it)
        if ((*it)->data(0, kIdRolle).toString() == id)
            return *it;
    return nullptr;
}

void TobOrdnerDialog::accept() {
    if (modus_ == 1 && links_) {
        QList<archive::Ordnerwahl> wahl;
        for (QTreeWidgetItemIterator it(baum_); *it; ++it) {
            const QString id = (*it)->data(0, kIdRolle).toString();
            if (!id.isEmpty())
                wahl << archive::Ordnerwahl{id, (*it)->text(0), (*it)->checkState(0) == Qt::Checked};
        }
        archive::ordnerUebernehmen(*links_, adrid_, wahl);
    } else if (modus_ == 2 && baum_->currentItem() && baum_->currentItem()->isSelected()) {
        gewaehlt_ = baum_->currentItem()->data(0, kIdRolle).toString();
    }
    QDialog::accept();
}

void TobOrdnerDialog::reject() {
    abgebrochen_ = true;
    QDialog::reject();
}

}  // namespace mivo::office::forms
