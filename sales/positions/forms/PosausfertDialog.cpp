/*
 * Shows the time bookings of a document in a table, where the user filters them, ticks rows and
 * corrects the actual time; OK turns the ticked rows into positions. zeilen_ owns the loaded rows,
 * and gezeigt_ points to those on screen, so that table row r is gezeigt_[r]. Ticks and typed
 * times live in the table items until auswahlUebernehmen() carries them back. zeigen() replaces
 * those items, so what is to survive a redraw has to be carried back first.
 */
#include "sales/positions/forms/PosausfertDialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {

// The values are the table's column numbers, in the order of the header labels and of the texts in
// zeigen(). Auswahl is 9, which makes it both the tick column and the number of text columns
// before it; Spalten is 10, the column count.
enum Spalte { Pos, Name, Schritt, Status, Beginn, Ende, Gefertigt, Soll, Ist, Auswahl, Spalten };

// A booking without a time shows as empty text. A date in year 1 passes isValid(), so the year is
// tested as well.
QString zeit(const QDateTime& t) { return t.isValid() && t.date().year() > 1 ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString(); }
QString zahl(const db::Decimal& d) { return QLocale(QLocale::German).toString(d.toDouble(), 'f', 2); }

}  // namespace

PosausfertDialog::PosausfertDialog(db::DataSession& session, qint64 naufid, QWidget* parent)
    : QDialog(parent), session_(session), naufid_(naufid) {
    setWindowTitle(QStringLiteral("Positionen aus Fertigung übernehmen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Suchen"), this));
    suchen_ = new QLineEdit(this);
    oben->addWidget(suchen_);
    ausblenden_ = new QCheckBox(QStringLiteral("berechnete ausblenden"), this);
    oben->addWidget(ausblenden_);
    layout->addLayout(oben);
    liste_ = new QTableWidget(0, Spalten, this);
    liste_->setHorizontalHeaderLabels({QStringLiteral("Pos"), QStringLiteral("NAME"), QStringLiteral("Arbeitsschritt"),
                                       QStringLiteral("STATUS"), QStringLiteral("Beginn"), QStringLiteral("Ende"),
                                       QStringLiteral("gefertigt"), QStringLiteral("sollzeit"), QStringLiteral("Istzeit"), QString()});
    liste_->verticalHeader()->hide();
    liste_->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(liste_);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    auto* okKnopf = new QPushButton(QStringLiteral("OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    unten->addWidget(okKnopf);
    unten->addWidget(abbrechen);
    layout->addLayout(unten);
    resize(980, 520);
    connect(okKnopf, &QPushButton::clicked, this, [this] { ok(); });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Both ways the selection starts empty again.
    connect(ausblenden_, &QCheckBox::toggled, this, [this] {
        // The ticks are cleared in zeilen_, hidden rows included, because zeigen() draws them from
        // there.
        for (ZeitZeile& z : zeilen_)
            z.auswahl = false;
        zeigen();
    });
    connect(suchen_, &QLineEdit::textChanged, this, [this] {
        // Carried back before the redraw, or each letter typed in the search would lose the ticks.
        // A ticked row that the search hides keeps its tick in zeilen_, but ok() passes on the
        // shown rows alone.
        auswahlUebernehmen();
        zeigen();
    });
    // Comes last because zeigen() reads the search box, the check box and the table.
    gridneu();
}

void PosausfertDialog::gridneu() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The new rows leave the pointers in gezeigt_ dangling; zeigen() has to rebuild them before
    // anything reads them.
    zeilen_ = zeitZeilen(session_, naufid_);
    QGuiApplication::restoreOverrideCursor();
    zeigen();
}

void PosausfertDialog::zeigen() {
    const QString text = suchen_->text().trimmed();
    gezeigt_.clear();
    for (const ZeitZeile* z : sichtbareZeilen(zeilen_, ausblenden_->isChecked())) {
        const bool passt = text.isEmpty() || z->pos.contains(text, Qt::CaseInsensitive) || z->name.contains(text, Qt::CaseInsensitive)
                        || z->arbeitsschritt.contains(text, Qt::CaseInsensitive) || z->status.contains(text, Qt::CaseInsensitive);
        // The rows come as const pointers, but auswahlUebernehmen() writes through them, so the
        // const is taken off here.
        if (passt)
            gezeigt_.push_back(const_cast<ZeitZeile*>(z));
    }
    liste_->setRowCount(int(gezeigt_.size()));
    for (int r = 0; r < int(gezeigt_.size()); ++r) {
        const ZeitZeile& z = *gezeigt_[std::size_t(r)];
        const QString werte[] = {z.pos, z.name, z.arbeitsschritt, z.status, zeit(z.beginn), zeit(z.ende),
                                 zahl(z.gefertigt), zahl(z.sollzeit), zahl(z.istzeit)};
        for (int c = 0; c < Auswahl; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            // The actual time is the one text column the user may change.
            if (c != Ist)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            QFont f = item->font();
            f.setStrikeOut(z.berechnet);
            item->setFont(f);
            liste_->setItem(r, c, item);
        }
        auto* haken = new QTableWidgetItem;
        haken->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        haken->setCheckState(z.auswahl ? Qt::Checked : Qt::Unchecked);
        liste_->setItem(r, Auswahl, haken);
    }
    liste_->resizeColumnsToContents();
}

void PosausfertDialog::auswahlUebernehmen() {
    const QLocale de(QLocale::German);
    for (int r = 0; r < int(gezeigt_.size()) && r < liste_->rowCount(); ++r) {
        ZeitZeile& z = *gezeigt_[std::size_t(r)];
        if (const QTableWidgetItem* h = liste_->item(r, Auswahl))
            z.auswahl = h->checkState() == Qt::Checked;
        if (const QTableWidgetItem* i = liste_->item(r, Ist)) {
            bool ok = false;
            // Reads German notation, so "1,5" gives 1.5. Text that is no number leaves the row's
            // former time in place.
            const double wert = de.toDouble(i->text().trimmed(), &ok);
            if (ok)
                if (const auto d = db::Decimal::fromDouble(wert))
                    z.istzeit = *d;
        }
    }
}

void PosausfertDialog::ok() {
    auswahlUebernehmen();
    std::vector<const ZeitZeile*> gezeigt(gezeigt_.begin(), gezeigt_.end());
    bool gewaehlt = false;
    // Noted before the call below, which gets the shown rows whether ticked or not. Without a tick
    // the dialog stays open.
    for (const ZeitZeile* z : gezeigt)
        gewaehlt = gewaehlt || z->auswahl;
    const std::vector<qint64> neu = zeitenUebernehmen(session_, naufid_, gezeigt);
    angelegt_.insert(angelegt_.end(), neu.begin(), neu.end());
    if (gewaehlt)
        accept();
}

}  // namespace mivo::sales::forms
