/*
 * Shows the open positions of a purchase document in a grid, lets the user change the quantity to
 * take over, and makes the follow-up documents on OK. The offer in angebot_ holds the truth: the
 * grid is filled from it, each edit is checked and written back to it, and beforeSave passes it on
 * together with the tick boxes. Because filling and colouring cells raise the same signal as
 * typing, zeigt_ marks the form's own changes so that they are not taken for input.
 */
#include "purchase/takeover/forms/PositionsuebernahmeForm.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace mivo::purchase::takeover::forms {

using db::Decimal;

namespace {

const QColor kGrau(228, 228, 228);
const QColor kHellrot(255, 128, 128);
const QColor kGruen(55, 198, 84);

QString zahl(const Decimal& d) {
    QString t = d.normalized().toString();
    t.replace(u'.', u',');
    return t;
}

// Reads a number in German notation: points are dropped as thousands separators and the comma
// becomes the decimal point, so "1.234,5" is read as 1234.5. Empty text counts as 0; text that is
// no number gives no value.
std::optional<Decimal> lesen(QString text) {
    text = text.trimmed();
    text.remove(u'.');
    text.replace(u',', u'.');
    if (text.isEmpty())
        return Decimal();
    return Decimal::parse(text);
}

bool box(const QString& name, const QString& vorgabe) {
    return frame::getsetting(name, vorgabe).toString().trimmed() == QLatin1String("1");
}

}  // namespace

PositionsuebernahmeForm::PositionsuebernahmeForm(const ui::FormSetup& setup, qint64 besid, int zieltyp, int quelltyp, Dialoge dialoge,
                                                 QWidget* parent)
    : StandardForm2(setup, parent), dialoge_(std::move(dialoge)) {
    setObjectName(QStringLiteral("posueber2"));
    setWindowTitle(QStringLiteral("Positionen übernehmen"));
    autosperr = false;
    // Without an offer the constructor ends here: geoeffnet() stays false and the grid, boxes and
    // buttons stay null, so a caller has to check geoeffnet() before using them.
    std::optional<Angebot> a = angebotOeffnen(session().database(), besid, zieltyp, quelltyp);
    if (!a)
        return;
    angebot_ = std::move(*a);
    titleLabel()->hide();

    grid = new QTableWidget(0, kSpalten, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Position"), QStringLiteral("Bestellnr"), QStringLiteral("Text"), QStringLiteral("Bestand"),
                                     QStringLiteral("Menge"), QStringLiteral("zu übern. Menge")});
    QFont klein = grid->font();
    klein.setPointSize(8);
    grid->setFont(klein);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(kText, QHeaderView::Stretch);
    contentLayout()->addWidget(grid, 1);
    hinweis = new QLabel(QStringLiteral("Tragen Sie bitte für Positionen, die nicht übernommen werden sollen eine Menge von 0 ein !"), this);
    contentLayout()->addWidget(hinweis);

    const QString code = QString::number(zieltyp);
    vortext = new QCheckBox(QStringLiteral("Vortext übernehmen"), this);
    endtext = new QCheckBox(QStringLiteral("Endtext übernehmen"), this);
    posnummern = new QCheckBox(QStringLiteral("Positionsnummern beibehalten"), this);
    const bool vor = box(QStringLiteral("textübernehmen") + code, QStringLiteral("0"));
    vortext->setChecked(vor);
    // As long as the user has no stored choice for the closing text, its box follows the one for
    // the opening text.
    endtext->setChecked(box(QStringLiteral("endtextübernehmen") + code, vor ? QStringLiteral("1") : QStringLiteral("0")));
    posnummern->setChecked(box(QStringLiteral("posnummern"), QStringLiteral("0")));
    // Listens to clicked, which a setChecked from code does not raise, so only the user's own
    // clicks are stored. The two text boxes are remembered per target kind, the position numbers
    // for all kinds together.
    const auto merken = [](QCheckBox* b, const QString& name) {
        connect(b, &QCheckBox::clicked, b, [name](bool an) { frame::savesetting(name, an ? QStringLiteral("1") : QStringLiteral("0")); });
    };
    merken(vortext, QStringLiteral("textübernehmen") + code);
    merken(endtext, QStringLiteral("endtextübernehmen") + code);
    merken(posnummern, QStringLiteral("posnummern"));
    alles = new QPushButton(QStringLiteral("Alles übernehmen"), this);
    alleNull = new QPushButton(QStringLiteral("Alle Mengen auf 0 "), this);
    auto* unten = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(vortext), static_cast<QWidget*>(endtext), static_cast<QWidget*>(posnummern)})
        unten->addWidget(w);
    unten->addStretch(1);
    unten->addWidget(alles);
    unten->addWidget(alleNull);
    contentLayout()->addLayout(unten);

    // Connected before the first zeigen(), so the check of zeigt_ is what keeps the initial
    // filling from running through mengeGeaendert cell by cell.
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!zeigt_ && item->column() == kZuUebernehmen)
            mengeGeaendert(item->row(), item->text());
    });
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        zeileFaerben(vorher);
        zeileFaerben(zeile);
    });
    connect(alles, &QPushButton::clicked, this, [this] { frame::geschuetzt(windowTitle(), [this] { allesUebernehmenClick(); }); });
    connect(alleNull, &QPushButton::clicked, this, [this] { alleAufNullClick(); });
    zeigen();
    resize(900, 520);
    geoeffnet_ = init();
}

// Rebuilds all cells from angebot_, which makes it the way to show quantities changed in bulk.
// Only the quantity to take over stays editable; a missing stock is shown as an empty cell, not as
// 0.
void PositionsuebernahmeForm::zeigen() {
    zeigt_ = true;
    grid->setRowCount(int(angebot_.zeilen.size()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        const Angebotszeile& z = angebot_.zeilen[std::size_t(r)];
        const QStringList werte{z.position, z.bestellnr, z.text, z.bestand ? zahl(*z.bestand) : QString(), zahl(z.menge), zahl(z.menge2)};
        for (int c = 0; c < kSpalten; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            if (c != kZuUebernehmen)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == kBestand || c == kMenge || c == kZuUebernehmen)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
        zeileFaerben(r);
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setSectionResizeMode(kText, QHeaderView::Stretch);
    zeigt_ = false;
}

// A partly taken position is light red across the whole row; otherwise the read-only cells are
// grey and the input cell keeps the default background. Green bold text marks a position served
// from stock, whatever the background. Row -1, which the grid reports when there was no current
// cell before, is ignored.
void PositionsuebernahmeForm::zeileFaerben(int zeile) {
    if (zeile < 0 || zeile >= grid->rowCount())
        return;
    const Angebotszeile& z = angebot_.zeilen[std::size_t(zeile)];
    // Saved and put back rather than set to false at the end, since zeigen() calls this in the
    // middle of its own filling and still needs the flag afterwards.
    const bool vorher = zeigt_;
    zeigt_ = true;
    for (int c = 0; c < kSpalten; ++c) {
        QTableWidgetItem* item = grid->item(zeile, c);
        if (!item)
            continue;
        if (z.teilweise())
            item->setBackground(kHellrot);
        else if (c != kZuUebernehmen)
            item->setBackground(kGrau);
        else
            item->setBackground(QBrush());
        item->setForeground(z.ausBestand() ? kGruen : QColor(Qt::black));
        QFont f = item->font();
        f.setBold(z.ausBestand());
        item->setFont(f);
    }
    zeigt_ = vorher;
}

// The cell is rewritten from menge2 in either case: a refused entry falls back to the last valid
// quantity, and an accepted one takes the uniform notation, so "1.234,5" becomes "1234,5". The
// flag keeps this rewrite from calling the method again.
void PositionsuebernahmeForm::mengeGeaendert(int zeile, const QString& text) {
    if (zeile < 0 || zeile >= int(angebot_.zeilen.size()))
        return;
    Angebotszeile& z = angebot_.zeilen[std::size_t(zeile)];
    const std::optional<Decimal> m = lesen(text);
    if (!m || *m < Decimal())
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Menge von 0 oder mehr ein."), frame::IconExclamation);
    else
        z.menge2 = *m;
    zeigt_ = true;
    if (QTableWidgetItem* item = grid->item(zeile, kZuUebernehmen))
        item->setText(zahl(z.menge2));
    zeigt_ = false;
    zeileFaerben(zeile);
}

// Resets the quantities in the offer first and then takes the normal OK path, so the boxes for
// texts and position numbers count here too.
void PositionsuebernahmeForm::allesUebernehmenClick() {
    allesUebernehmen(angebot_);
    zeigen();
    okClick();
}

void PositionsuebernahmeForm::alleAufNullClick() {
    alleAufNull(angebot_);
    zeigen();
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, kZuUebernehmen);
}

// The documents are made here, before the form may close; without a result the answer is false.
bool PositionsuebernahmeForm::beforeSave() {
    Optionen o;
    o.vortext = vortext->isChecked();
    o.endtext = endtext->isChecked();
    o.posnummernBehalten = posnummern->isChecked();
    frame::geschuetzt(windowTitle(), [&] { ergebnis_ = uebernehmen(session().database(), angebot_, o, dialoge_); });
    return ergebnis_.has_value();
}

}  // namespace mivo::purchase::takeover::forms
