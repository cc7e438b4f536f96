#include "office/forms/ProjektDokumenteSeite.h"

#include "office/projects/ProjektSpeichern.h"
#include "office/projects/ProjektDokumente.h"
#include "sales/outside/forms/Ordneransicht.h"

#include <QVBoxLayout>

namespace mivo::office::forms {

ProjektDokumenteSeite::ProjektDokumenteSeite(projects::Projekt& projekt, QWidget* parent) : ProjektSeite(projekt, parent) {
    setObjectName(QStringLiteral("dokumente"));
    auto* seite = new QVBoxLayout(this);
    ordner_ = new sales::outside::forms::Ordneransicht(this);
    seite->addWidget(ordner_, 1);
}

void ProjektDokumenteSeite::aktivieren() {
    // The page goes on whatever the save says: an existing project has its folder anyway.
    projects::projektSpeichern(projekt_);
    const QString ordner = projects::projektordnerOeffnen(projekt_);
    if (ordner.isEmpty()) {
        ordner_->leeren();
        return;
    }
    ordner_->zeigen(ordner);
}

}  // namespace mivo::office::forms
