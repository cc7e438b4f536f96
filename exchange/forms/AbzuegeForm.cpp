/*
 * Shows the deductions of one payment as a list of editable amounts and saves them together.
 * `zeilen` and `betraege` run in parallel: field i belongs to line i, which the constructor sets
 * up and `ok` relies on. `ok` works on a copy of the lines, so after a wrong entry or a failed
 * save the dialog stays open with the typed texts and unchanged `zeilen`.
 */
#include "exchange/forms/AbzuegeForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace {
// Shows the decimal point as a comma, 12.50 as "12,50"; `ok` turns it back when reading.
QString anzeige(const db::Decimal& d) {
    QString t = d.toString(2);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}
}  // namespace

AbzuegeForm::AbzuegeForm(const ui::FormSetup& setup, qint64 zahlung, QWidget* parent) : StandardForm(setup, parent), zahlung_(zahlung) {
    setObjectName(QStringLiteral("abzuege"));
    setWindowTitle(QStringLiteral("Abzüge"));
    zeilen = accounting::abzugszeilen(session().database(), zahlung);
    auto* layout = new QVBoxLayout(this);
    auto* flaeche = new QScrollArea(this);
    flaeche->setWidgetResizable(true);
    flaeche->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* innen = new QWidget(flaeche);
    auto* raster = new QGridLayout(innen);
    for (int i = 0; i < int(zeilen.size()); ++i) {
        raster->addWidget(new QLabel(zeilen[std::size_t(i)].bezeichnung, innen), i, 0);
        auto* b = new QLineEdit(anzeige(zeilen[std::size_t(i)].betrag), innen);
        b->setObjectName(QStringLiteral("betrag%1").arg(i + 1));
        b->setAlignment(Qt::AlignRight);
        raster->addWidget(b, i, 1);
        betraege.push_back(b);
    }
    // The empty row below the last line takes the spare height and keeps the lines together at the
    // top.
    raster->setRowStretch(int(zeilen.size()), 1);
    flaeche->setWidget(innen);
    layout->addWidget(flaeche, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    okButton = new QPushButton(QStringLiteral("OK"), this);
    abbrechenButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(okButton);
    knoepfe->addWidget(abbrechenButton);
    layout->addLayout(knoepfe);
    // OK leads to `ok` and not straight to `accept`, so the dialog closes only after a successful
    // save.
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(abbrechenButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 360);
}

bool AbzuegeForm::ok() {
    std::vector<accounting::Abzugszeile> neu = zeilen;
    for (std::size_t i = 0; i < neu.size(); ++i) {
        QString t = betraege[i]->text().trimmed();
        // Points are removed as thousands separators before the comma becomes the decimal point:
        // "1.234,50" gives "1234.50". In the reverse order the new decimal point would be removed
        // as well, leaving "123450".
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        // An empty field is taken as a default Decimal and not refused as a wrong entry.
        const auto wert = t.isEmpty() ? std::optional<db::Decimal>(db::Decimal()) : db::Decimal::parse(t);
        if (!wert) {
            frame::basemsgbox(QStringLiteral("Der Betrag „%1“ für %2 ist keine Zahl.").arg(betraege[i]->text(), neu[i].bezeichnung), 16);
            betraege[i]->setFocus();
            return false;
        }
        // Amounts are brought to two decimals; a value that cannot be rescaled is passed on as
        // typed.
        neu[i].betrag = wert->rescaled(2).value_or(*wert);
    }
    bool gespeichert = false;
    try {
        // A false result and a database error end in the same message and leave the dialog open
        // for another try.
        gespeichert = accounting::abzuegeSpeichern(session(), zahlung_, neu);
    } catch (const db::DbError&) {
        gespeichert = false;
    }
    if (!gespeichert) {
        frame::basemsgbox(QStringLiteral("interner fehler"));
        return false;
    }
    accept();
    return true;
}

}  // namespace mivo::exchange::forms
