/*
 * Builds the dialog that shows one post-costing overview and prints it on demand. The constructor
 * computes the overview first and then lays out title, cost table, revenue, margins and buttons
 * from that one result. Without a result it stops before a widget is made, so the widget pointers
 * stay null and geoeffnet() is false; callers have to ask that before they touch the widgets or
 * uebersicht(). Printing hands over the same stored result, so paper and screen start from the
 * same figures.
 */
#include "production/costing/forms/NachkalkuebForm.h"

#include "output/BelegtexteFormat.h"
#include "output/Programmkontext.h"
#include "ui/base/BaseButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::costing::forms {

namespace {

// The new item has no owner until setItem hands it to the table.
QTableWidgetItem* zahl(const Decimal& d, bool fett) {
    auto* i = new QTableWidgetItem(output::betragText(d));
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (fett) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
    }
    return i;
}

QString deckungText(const Decimal& betrag, const Decimal& prozent) {
    // Both texts go in with a single arg call, so a percent sign inside the first cannot be taken
    // for a placeholder. The last percent sign has no digit after it and stays as text.
    return QStringLiteral("%1  (%2 %)").arg(output::betragText(betrag), output::betragText(prozent));
}

}  // namespace

NachkalkuebForm::NachkalkuebForm(const ui::FormSetup& setup, const nk::Uebersichtaufruf& aufruf, QWidget* parent)
    : StandardForm(setup, parent), aufruf_(aufruf), uebersicht_(uebersichtRechnen(session(), aufruf)) {
    setWindowTitle(QStringLiteral("Übersicht Nachkalkulation"));
    if (!uebersicht_)
        return;
    const Uebersicht& u = *uebersicht_;
    auto* haupt = new QVBoxLayout(this);
    QString titel = QStringLiteral("Nachkalkulation %1").arg(u.nummer);
    if (!u.betreff.isEmpty())
        titel += QStringLiteral(" – ") + u.betreff;
    // A call with neither position nor product keeps the one-line title. trimmed() works on the
    // position text alone, so the line break before it survives: position 3 without a product
    // gives "Position 3" with no blank at the end.
    if (!aufruf.posnr.isEmpty() || !aufruf.produkt.isEmpty())
        titel += QLatin1Char('\n') + QStringLiteral("Position %1 %2").arg(aufruf.posnr, aufruf.produkt).trimmed();
    kopf = new QLabel(titel, this);
    kopf->setObjectName(QStringLiteral("kopf"));
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);
    haupt->addWidget(kopf);

    tabelle = new QTableWidget(int(u.zeilen.size()), 4, this);
    tabelle->setObjectName(QStringLiteral("tabelle"));
    tabelle->setHorizontalHeaderLabels({QStringLiteral("Kostenart"), QStringLiteral("Soll"), QStringLiteral("Ist"), QStringLiteral("Differenz")});
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->verticalHeader()->hide();
    for (int r = 0; r < int(u.zeilen.size()); ++r) {
        const Uebersichtzeile& z = u.zeilen[std::size_t(r)];
        // The last line of the overview is taken as the total and set in bold: with six lines that
        // is r == 5. A line added behind it in the computation would take over the bold type.
        const bool summe = r == int(u.zeilen.size()) - 1;
        auto* name = new QTableWidgetItem(z.stunden ? z.kostenart + QStringLiteral(" (Std.)") : z.kostenart);
        if (summe) {
            QFont b = name->font();
            b.setBold(true);
            name->setFont(b);
        }
        tabelle->setItem(r, 0, name);
        tabelle->setItem(r, 1, zahl(z.soll, summe));
        tabelle->setItem(r, 2, zahl(z.ist, summe));
        tabelle->setItem(r, 3, zahl(z.differenz, summe));
    }
    tabelle->resizeColumnsToContents();
    // The cost kind keeps the width just fitted to its contents, while the three amount columns
    // share the remaining space.
    for (int c = 1; c < 4; ++c)
        tabelle->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    haupt->addWidget(tabelle, 1);

    auto* werte = new QGridLayout;
    erloes = new QLabel(output::betragText(u.erloes), this);
    deckungSoll = new QLabel(deckungText(u.deckungSoll, u.prozentSoll), this);
    deckungIst = new QLabel(deckungText(u.deckungIst, u.prozentIst), this);
    int zeile = 0;
    // The captions are plain char literals, one with an umlaut, hence fromUtf8 below. zeile moves
    // on only with the second widget, so caption and value share a grid row.
    for (auto [text, label] : {std::pair{"Erlös", erloes}, std::pair{"Deckungsbeitrag (Soll)", deckungSoll},
                               std::pair{"Deckungsbeitrag (Ist)", deckungIst}}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        werte->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, 0);
        werte->addWidget(label, zeile++, 1);
    }
    haupt->addLayout(werte);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    drucken = new ui::BaseButton(QStringLiteral("Drucken"), this);
    drucken->setObjectName(QStringLiteral("drucken"));
    drucken->setAlwaysEnabled(true);
    schliessen = new ui::BaseButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("schliessen"));
    schliessen->setAlwaysEnabled(true);
    knoepfe->addWidget(drucken);
    knoepfe->addWidget(schliessen);
    haupt->addLayout(knoepfe);
    resize(560, 430);

    connect(drucken, &QPushButton::clicked, this, [this] { druckenClick(); });
    connect(schliessen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
}

// Valid only while geoeffnet() is true; the button that calls it is created only in that case. The
// print context is filled anew on each click.
void NachkalkuebForm::druckenClick() {
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    uebersichtDrucken(*uebersicht_, aufruf_, druck, false);
}

}  // namespace mivo::production::costing::forms
