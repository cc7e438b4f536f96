#include "office/forms/ProjektBelegeSeite.h"

#include "frame/nav/EntryForms.h"
#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektUnterprojekte.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace pj = mivo::office::projects;

ProjektBelegeSeite::ProjektBelegeSeite(pj::Projekt& projekt, QWidget* parent) : ProjektSeite(projekt, parent) {
    setObjectName(QStringLiteral("pgBelege"));
    auto* layout = new QVBoxLayout(this);
    liste_ = projektListe(this, {QStringLiteral("Art"), QStringLiteral("Nr"), QStringLiteral("Revision"), QStringLiteral("Datum"),
                                 QStringLiteral("Netto")});
    layout->addWidget(liste_);
    connect(liste_, &QTreeWidget::itemDoubleClicked, this,
            [](QTreeWidgetItem* item) { nav::openEntryForm({QStringLiteral("auftrag"), {item->data(0, Qt::UserRole)}}); });
}

void ProjektBelegeSeite::aktivieren() {
    liste_->clear();
    geschuetzt(QStringLiteral("Angebote/Rechnungen"), [this] {
        for (const pj::ProjektBeleg& b : pj::projektBelege(projekt_)) {
            auto* item = new QTreeWidgetItem(
                liste_, {b.betreff, b.nummer, QString::number(b.revision), b.datum.toString(QStringLiteral("dd.MM.yyyy")),
                          QString(b.netto).replace(QLatin1Char('.'), QLatin1Char(','))});
            item->setData(0, Qt::UserRole, b.id);
            item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        }
    });
}

}  // namespace mivo::office::forms
