/*
 * Shows the open positions of one article as a flat table. The constructor reads them once into
 * positionen_ and builds the table from that copy; nothing is reloaded later. A position takes as
 * many table rows as its status has entries, with its own four columns repeated in front, or a
 * single placeholder row when there are none.
 */
#include "production/weekplan/forms/Fertigung4Form.h"

#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::weekplan::forms {

namespace {

// German notation: 1234.5 becomes "1.234,50" with the default two places.
QString zahl(double v, int stellen = 2) { return QLocale(QLocale::German).toString(v, 'f', stellen); }

}  // namespace

Fertigung4Form::Fertigung4Form(const ui::FormSetup& setup, qint64 artid, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("fertigung4"));
    setWindowTitle(QStringLiteral("Fertigungsstand"));
    positionen_ = offenePositionen(session().database(), artid);
    auto* haupt = new QVBoxLayout(this);
    auto* titel = new ui::BaseLabel(QStringLiteral("Fertigungsstand der offenen Positionen"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    haupt->addWidget(titel);
    const QStringList spalten{QStringLiteral("Auftrag"),     QStringLiteral("Pos"),            QStringLiteral("Menge"),
                              QStringLiteral("Geliefert"),   QStringLiteral("Mitarbeiter"),    QStringLiteral("Arbeitsschritt"),
                              QStringLiteral("Status"),      QStringLiteral("Gefertigt"),      QStringLiteral("Sollzeit"),
                              QStringLiteral("Istzeit")};
    // Starts with no rows, since the number of rows depends on the status entries of the positions
    // and not on the number of positions.
    liste = new QTableWidget(0, int(spalten.size()), this);
    liste->setObjectName(QStringLiteral("positionen"));
    liste->setHorizontalHeaderLabels(spalten);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->verticalHeader()->hide();
    // Appends one row. The values must come in the order of the headings: four from the position,
    // then six from the status entry. The table takes ownership of the items.
    const auto zeile = [this](const QStringList& werte) {
        const int r = liste->rowCount();
        liste->insertRow(r);
        for (int c = 0; c < werte.size(); ++c)
            liste->setItem(r, c, new QTableWidgetItem(werte[c]));
    };
    for (const OffenePosition& p : positionen_) {
        const QStringList kopf{p.auftrag, p.pos, zahl(p.menge, 3), zahl(p.geliefert, 3)};
        // An empty status gets its one row here, and the loop below then adds nothing.
        if (p.stand.zeilen.empty())
            zeile(kopf + QStringList{QString(), QString(), QStringLiteral("Nicht begonnen"), zahl(0), zahl(0), zahl(0)});
        for (const Standzeile& z : p.stand.zeilen)
            zeile(kopf + QStringList{z.mitarbeiter, z.arbeitsschritt, z.status.left(30), zahl(z.gefertigt), zahl(z.sollzeit), zahl(z.istzeit)});
    }
    liste->resizeColumnsToContents();
    haupt->addWidget(liste, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    unten->addWidget(ok);
    haupt->addLayout(unten);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    resize(900, 420);
}

}  // namespace mivo::production::weekplan::forms
