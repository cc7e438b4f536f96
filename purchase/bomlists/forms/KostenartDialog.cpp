#include "purchase/bomlists/forms/KostenartDialog.h"

#include "purchase/bomlists/forms/Kostenartwahl.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::purchase::bomlists {

KostenartDialog::KostenartDialog(const QStringList& kostenarten, int sortierung, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("kostenartwahl"));
    setWindowTitle(QStringLiteral("Stückliste"));
    auto* l = new QVBoxLayout(this);
    liste = new QListWidget(this);
    for (const QString& k : kostenarten) {
        auto* item = new QListWidgetItem(k, liste);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    nachListe = new QRadioButton(QStringLiteral("nach Stücklistensortierung"), this);
    nachKategorie = new QRadioButton(QStringLiteral("nach Kategorie"), this);
    (sortierung == 2 ? nachKategorie : nachListe)->setChecked(true);
    auto* bb = new QDialogButtonBox(this);
    bb->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bb->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    l->addWidget(liste);
    l->addWidget(nachListe);
    l->addWidget(nachKategorie);
    l->addWidget(bb);
    connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

Kostenartpicker kostenartpicker(QWidget* parent) {
    return [parent](const QStringList& kostenarten, int sortierung) -> std::optional<Kostenartwahl> {
        KostenartDialog d(kostenarten, sortierung, parent);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        Kostenartwahl w;
        w.sortierung = d.nachKategorie->isChecked() ? 2 : 1;
        for (int i = 0; i < d.liste->count(); ++i)
            if (d.liste->item(i)->checkState() == Qt::Checked)
                w.kostenarten.insert(d.liste->item(i)->text().trimmed());
        return w;
    };
}

}  // namespace mivo::purchase::bomlists
