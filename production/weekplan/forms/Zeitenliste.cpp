/*
 * Shows the time rows of one owner in a table and stores each accepted change as it is made. The
 * constructor loads the work steps and the rows; zeilen_ is the working copy, and table row r
 * stands for zeilen_[r]. zeigen() rebuilds the table from it after a row is added or deleted or an
 * entry refused, with imAufbau_ keeping that filling from being taken for edits.
 */
#include "production/weekplan/forms/Zeitenliste.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/weekplan/Anteile.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::weekplan::forms {

namespace B = mivo::fields::arbeitsschritte;

namespace {
enum Spalte { kSchritt = 0, kTe = 1, kTr = 2, kMenge = 3 };
QString zahl(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }
}  // namespace

Zeitenliste::Zeitenliste(db::DataSession& session, const Vorgabeeigner& eigner, bool mitRuesten, QWidget* parent)
    : QWidget(parent), session_(session), eigner_(eigner) {
    db::Database& db = session.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", B::arb_nid, B::arb_cbez, B::kTable, B::arb_cbez)
                              .arg(db.falseLiteral()));
    while (q.next())
        schritte_.emplace_back(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    liste = new QTableWidget(0, 4, this);
    liste->setObjectName(QStringLiteral("sollzeit"));
    liste->setHorizontalHeaderLabels({QStringLiteral("Arbeitsschritt"), QStringLiteral("TE "), QStringLiteral("TR "), QStringLiteral("Menge")});
    liste->verticalHeader()->hide();
    liste->horizontalHeader()->setSectionResizeMode(kSchritt, QHeaderView::Stretch);
    // TR is only hidden: its cells are still filled, so the column numbers stay the same and a
    // row's TR value is kept when another field changes.
    liste->setColumnHidden(kTr, !mitRuesten);
    haupt->addWidget(liste, 1);
    auto* knoepfe = new QHBoxLayout;
    neu = new ui::BaseButton(QStringLiteral("Hinzufügen"), this);
    neu->setObjectName(QStringLiteral("neu"));
    weg = new ui::BaseButton(QStringLiteral("Löschen"), this);
    weg->setObjectName(QStringLiteral("weg"));
    knoepfe->addWidget(neu);
    knoepfe->addWidget(weg);
    knoepfe->addStretch(1);
    haupt->addLayout(knoepfe);
    connect(neu, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(weg, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(liste, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (!imAufbau_)
            zelleGeaendert(r, c);
    });
    zeilen_ = vorgabezeilen(db, eigner_);
    zeigen();
}

void Zeitenliste::zeigen() {
    imAufbau_ = true;
    liste->setRowCount(int(zeilen_.size()));
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        const Vorgabezeile& z = zeilen_[std::size_t(r)];
        auto* wahl = new QComboBox(liste);
        // The blank entry with id 0 is also shown when the row's step isn't in the list, for
        // instance because it is marked deleted. The row keeps its old id until the user picks an
        // entry.
        wahl->addItem(QString(), qint64(0));
        for (const auto& [id, text] : schritte_)
            wahl->addItem(text, id);
        const int i = wahl->findData(QVariant(z.arbid));
        wahl->setCurrentIndex(i >= 0 ? i : 0);
        // activated comes only from a user's choice, so setCurrentIndex() above stores nothing.
        // The captured r fits only until rows move, which is why loeschen() must rebuild the boxes
        // through zeigen().
        connect(wahl, &QComboBox::activated, this, [this, wahl, r] {
            zeilen_[std::size_t(r)].arbid = wahl->currentData().toLongLong();
            vorgabezeileSpeichern(session_, eigner_, zeilen_[std::size_t(r)]);
        });
        liste->setCellWidget(r, kSchritt, wahl);
        liste->setItem(r, kTe, new QTableWidgetItem(zahl(z.te)));
        liste->setItem(r, kTr, new QTableWidgetItem(zahl(z.tr)));
        liste->setItem(r, kMenge, new QTableWidgetItem(zahl(z.menge)));
    }
    imAufbau_ = false;
}

// The new row starts with the first step by name, or 0 if there are none, and quantity 1. It is
// copied into zeilen_ after saving, and loeschen() later uses the id in that copy.
void Zeitenliste::hinzufuegen() {
    Vorgabezeile z;
    z.arbid = schritte_.empty() ? 0 : schritte_.front().first;
    z.menge = 1;
    vorgabezeileSpeichern(session_, eigner_, z);
    zeilen_.push_back(z);
    zeigen();
    liste->setCurrentCell(int(zeilen_.size()) - 1, kTe);
}

void Zeitenliste::loeschen() {
    const int r = liste->currentRow();
    // currentRow() is -1 when no cell is current.
    if (r < 0 || r >= int(zeilen_.size()))
        return;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie diese Zeile wirklich löschen?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return;
    vorgabezeileLoeschen(session_, zeilen_[std::size_t(r)].id);
    zeilen_.erase(zeilen_.begin() + r);
    zeigen();
}

// Text that is no number, or a negative one, is refused, and zeigen() puts the old figures back. A
// good value is rounded to two decimals and goes to the field of its column, so 12,5 under "Menge"
// sets z.menge to 12.5. The step column is left out because its combo box stores the choice
// itself.
bool Zeitenliste::zelleGeaendert(int r, int c) {
    if (r < 0 || r >= int(zeilen_.size()) || c == kSchritt)
        return false;
    Vorgabezeile& z = zeilen_[std::size_t(r)];
    const auto v = zahlLesen(liste->item(r, c)->text());
    if (!v || *v < 0) {
        frame::basemsgbox(QString::fromUtf8(kKeineZahl), frame::IconExclamation);
        zeigen();
        return false;
    }
    (c == kTe ? z.te : c == kTr ? z.tr : z.menge) = runden(*v, 2);
    vorgabezeileSpeichern(session_, eigner_, z);
    return true;
}

}  // namespace mivo::production::weekplan::forms
