/*
 * Gives the address form's pages their tab titles and offers derived pages a layout of two stacked
 * grids.
 */
#include "masters/forms/AdrSeitenInhalt.h"

#include "ui/base/BaseGrid.h"

#include <QVBoxLayout>

namespace mivo::masters {

QString adrSeitenTitel(AdrSeite seite) {
    // The order has to match AdrSeite, which counts from 1: page 17 (Ftp) reads index 16, "FTP".
    static const char* const titel[kAdrSeiten] = {
        "Adressdaten", "Anschriften", "Kategorie", "Notizen", "Konditionen", "Zusatzfelder", "Aktivitäten",
        "Werbematerial", "Dokumente", "Reklamationen", "Vertreter", "Stellenbeschreibung", "Zusatztext",
        "Frachtkosten", "Historie", "Flex-Zusatz", "FTP", "Liefertermine"};
    return QString::fromUtf8(titel[int(seite) - 1]);
}

void AdrSeitenInhalt::zweiListen(ui::BaseGrid*& oben, ui::BaseGrid*& unten) {
    auto* layout = new QVBoxLayout(this);
    // Looping over the addresses of both references stores each new grid in the caller's own
    // pointer.
    for (ui::BaseGrid** g : {&oben, &unten}) {
        *g = new ui::BaseGrid(this, true);
        QFont f = (*g)->font();
        f.setPointSize(8);
        (*g)->setFont(f);
        layout->addWidget(*g);
    }
    oben->setObjectName(QStringLiteral("basegrid1"));
    unten->setObjectName(QStringLiteral("basegrid2"));
}

}  // namespace mivo::masters
