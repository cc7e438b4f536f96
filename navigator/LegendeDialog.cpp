/*
 * Builds the legend from the entries lists::legende() returns: each becomes a label painted in its
 * own style, all in one grid column, with the close button underneath.
 */
#include "navigator/LegendeDialog.h"

#include "navigator/lists/Legenden.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace mivo::navigator {

LegendeDialog::LegendeDialog(bool personen, bool durchstreichen, QWidget* parent) : QDialog(parent) {
    setObjectName(personen ? QStringLiteral("legende") : QStringLiteral("legende2"));
    setWindowTitle(QStringLiteral("Legende"));
    auto* layout = new QGridLayout(this);
    int zeile = 0;
    for (const lists::Legendeneintrag& e : lists::legende(personen, durchstreichen)) {
        auto* muster = new QLabel(e.text, this);
        muster->setObjectName(QStringLiteral("muster%1").arg(zeile));
        // A QLabel does not paint its palette's window colour by itself; without this the
        // background colour of the sample would not show.
        muster->setAutoFillBackground(true);
        muster->setMargin(3);
        QPalette p = muster->palette();
        p.setColor(QPalette::Window, e.stil.background.isValid() ? e.stil.background : QColor(255, 255, 255));
        p.setColor(QPalette::WindowText, e.stil.foreground.isValid() ? e.stil.foreground : QColor(0, 0, 0));
        muster->setPalette(p);
        QFont f = muster->font();
        f.setStrikeOut(e.stil.strikeOut);
        f.setBold(e.stil.bold);
        f.setItalic(e.stil.italic);
        muster->setFont(f);
        // The counter numbers both the row and the object name. With three entries the samples
        // take rows 0 to 2, and zeile ends at 3, the button's row.
        layout->addWidget(muster, zeile++, 0);
    }
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("schliessen"));
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(schliessen, zeile, 0, Qt::AlignRight);
}

}  // namespace mivo::navigator
