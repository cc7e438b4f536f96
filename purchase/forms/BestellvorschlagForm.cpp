/*
 * Shows proposal rows in a table where head rows have a plain cell and the other rows an edit box,
 * and hands the edited quantities back through zeilen_. Edits stay in the boxes until OK:
 * summenZeigen() recomputes the head cells whenever editing of a box ends, and uebernehmen()
 * checks the boxes, copies them into zeilen_ and only then lets the dialog close. zeilen_, felder_
 * and the table rows share one index, so none of them may be sorted or filtered alone.
 */
#include "purchase/forms/BestellvorschlagForm.h"

#include "frame/dialogs/MessageService.h"
#include "ui/base/BaseButton.h"
#include "ui/base/OkAbbrechen.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::purchase::forms {

using db::Decimal;

namespace {

const QString kTitel = QStringLiteral("Bestellvorschlag");

QString zahlText(const Decimal& d) { return d.toString(3).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A typed quantity: decimal comma or point, at least 0; nullopt otherwise.
std::optional<Decimal> zahl(const QString& text) {
    // Inner blanks go too, so "1 250,5" is read as 1250.5.
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    // An emptied box counts as 0, not as an error.
    if (t.isEmpty())
        return Decimal();
    const std::optional<Decimal> d = Decimal::parse(t.replace(QLatin1Char(','), QLatin1Char('.')));
    if (!d || d->sign() < 0)
        return std::nullopt;
    return d;
}

bool istKopf(const Vorschlagszeile& z) { return z.typ == u"Artikel"; }

}  // namespace

BestellvorschlagForm::BestellvorschlagForm(std::vector<Vorschlagszeile> zeilen, QWidget* parent)
    : QDialog(parent), zeilen_(std::move(zeilen)) {
    setObjectName(QStringLiteral("bestellvorschlag"));
    setWindowTitle(kTitel);
    auto* layout = new QVBoxLayout(this);
    tabelle = new QTableWidget(int(zeilen_.size()), 4, this);
    tabelle->setObjectName(QStringLiteral("grid1"));
    tabelle->setHorizontalHeaderLabels({QStringLiteral("Artikel"), QStringLiteral("Art"), QStringLiteral("Beleg"), QStringLiteral("Menge")});
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->verticalHeader()->hide();
    tabelle->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A null entry marks a head row; uebernehmen() tells heads from boxes by it.
    felder_.assign(zeilen_.size(), nullptr);
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        const Vorschlagszeile& z = zeilen_[std::size_t(r)];
        const bool kopf = istKopf(z);
        tabelle->setItem(r, 0, new QTableWidgetItem(kopf ? z.text : QString()));
        tabelle->setItem(r, 1, new QTableWidgetItem(z.typ));
        tabelle->setItem(r, 2, new QTableWidgetItem(kopf ? QString() : z.text));
        if (kopf) {
            auto* summe = new QTableWidgetItem(zahlText(z.menge));
            summe->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont f = summe->font();
            f.setBold(true);
            summe->setFont(f);
            tabelle->setItem(r, 3, summe);
            continue;
        }
        auto* feld = new QLineEdit(zahlText(z.menge), tabelle);
        // Object names count from 1 while mengenfeld() counts from 0: row 0 holds "menge1".
        feld->setObjectName(QStringLiteral("menge%1").arg(r + 1));
        feld->setAlignment(Qt::AlignRight);
        connect(feld, &QLineEdit::editingFinished, this, [this] { summenZeigen(); });
        tabelle->setCellWidget(r, 3, feld);
        felder_[std::size_t(r)] = feld;
    }
    layout->addWidget(tabelle, 1);
    const ui::OkAbbrechen knoepfe = ui::okAbbrechen(layout, this);
    cmdOk = knoepfe.ok;
    cmdAbbrechen = knoepfe.abbrechen;
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (uebernehmen())
            accept();
    });
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Replaces the head quantities handed in by the sums of their rows.
    summenZeigen();
    resize(720, 480);
}

QLineEdit* BestellvorschlagForm::mengenfeld(int zeile) const {
    return zeile >= 0 && zeile < int(felder_.size()) ? felder_[std::size_t(zeile)] : nullptr;
}

// The head shows what its rows would order; a row not yet a number counts as before.
void BestellvorschlagForm::summenZeigen() {
    int kopf = -1;
    Decimal summe;
    const auto zeigen = [&] {
        if (kopf >= 0 && tabelle->item(kopf, 3))
            tabelle->item(kopf, 3)->setText(zahlText(summe));
    };
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        if (istKopf(zeilen_[std::size_t(r)])) {
            // The next head closes the previous group, and the call after the loop closes the last
            // one: head, 5, 3, head, 2 shows 8 and 2.
            zeigen();
            kopf = r;
            summe = Decimal();
            continue;
        }
        const std::optional<Decimal> d = zahl(felder_[std::size_t(r)]->text());
        // A sum that cannot be formed leaves the former one standing.
        summe = Decimal::add(summe, d ? *d : zeilen_[std::size_t(r)].menge).value_or(summe);
    }
    zeigen();
}

bool BestellvorschlagForm::uebernehmen() {
    // Quantities are gathered first and written in a second pass, so one bad box leaves zeilen_ as
    // it was.
    std::vector<Decimal> mengen(zeilen_.size());
    for (std::size_t r = 0; r < zeilen_.size(); ++r) {
        if (!felder_[r])
            continue;
        const std::optional<Decimal> d = zahl(felder_[r]->text());
        if (!d) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Menge von mindestens 0 ein."), frame::IconExclamation, kTitel);
            felder_[r]->setFocus();
            felder_[r]->selectAll();
            return false;
        }
        mengen[r] = *d;
    }
    for (std::size_t r = 0; r < zeilen_.size(); ++r)
        if (felder_[r])
            zeilen_[r].menge = mengen[r];
    summenZeigen();
    // Heads take their quantity from the cell text that summenZeigen() has just renewed, so this
    // must come after it; unreadable text keeps the old quantity.
    for (std::size_t r = 0; r < zeilen_.size(); ++r)
        if (!felder_[r])
            zeilen_[r].menge = zahl(tabelle->item(int(r), 3)->text().replace(QLatin1Char(','), QLatin1Char('.'))).value_or(zeilen_[r].menge);
    return true;
}

}  // namespace mivo::purchase::forms
