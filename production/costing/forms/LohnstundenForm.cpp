/*
 * Shows the wage hours of a project read-only, either summed per worker or as single bookings. The
 * constructor loads the data once into daten_, and fuellen() only redraws the grid from it when
 * the option group changes, without another database access. In the detail view the row number is
 * also the index into daten_.details, which is how detailOeffnen() finds the booking to open.
 */
#include "production/costing/forms/LohnstundenForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>

namespace mivo::production::costing::forms {

namespace {
QString n(const char* f) { return QString::fromUtf8(f); }
// German format with two decimals, so 1234.5 becomes 1.234,50. The detour through double is meant
// for display; do not calculate with the result.
QString zahl(const Decimal& d) { return QLocale(QLocale::German).toString(d.toDouble(), 'f', 2); }
// An invalid time gives an empty cell.
QString zeitText(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString(); }
}  // namespace

LohnstundenForm::LohnstundenForm(const ui::FormSetup& setup, qint64 projekt, qint64 position, qint64 gruppe, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("istzeit5"));
    setWindowTitle(QStringLiteral("Lohnstunden"));
    titleLabel()->hide();
    autosperr = false;
    daten_ = lohnstunden(session(), projekt, position, gruppe);
    // An error is reported but does not stop the form; it is still built with whatever daten_
    // contains.
    if (!daten_.fehler.isEmpty())
        frame::basemsgbox(daten_.fehler, frame::IconExclamation);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Nr."), this));
    nummer = new QLineEdit(daten_.nummer, this);
    nummer->setObjectName(QStringLiteral("nummer"));
    nummer->setReadOnly(true);
    kopf->addWidget(nummer);
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Summe Lohn"), this));
    // The sum is optional: without a value the field stays empty instead of showing 0,00.
    summe = new QLineEdit(daten_.summe ? zahl(*daten_.summe) : QString(), this);
    summe->setObjectName(QStringLiteral("summe"));
    summe->setReadOnly(true);
    kopf->addWidget(summe);
    kopf->addStretch(1);
    contentLayout()->addLayout(kopf);
    ansicht = new ui::BaseOptGrp(QString(), this);
    ansicht->setObjectName(QStringLiteral("ansicht"));
    ansicht->addOption(QStringLiteral("Summe pro Werker"));
    ansicht->addOption(QStringLiteral("Details"));
    // Set before the signal is connected and before the table exists. The first fill is done by
    // the explicit call at the end of the constructor.
    ansicht->setValue(1);
    contentLayout()->addWidget(ansicht);
    tabelle = new QTableWidget(this);
    tabelle->setObjectName(QStringLiteral("liste"));
    QFont klein = tabelle->font();
    klein.setPointSize(8);
    tabelle->setFont(klein);
    // Cells cannot be edited, because nothing would carry a change back into daten_.
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->verticalHeader()->hide();
    contentLayout()->addWidget(tabelle, 1);
    connect(ansicht, &ui::BaseOptGrp::userChanged, this, [this] { fuellen(); });
    connect(tabelle, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) { detailOeffnen(zeile); });
    resize(900, 480);
    fuellen();
}

// Rebuilds the whole grid, since the two views differ in both columns and rows. May be called
// repeatedly; the table owns its items and deletes the old ones.
void LohnstundenForm::fuellen() {
    // clear() drops items and headers but keeps the dimensions, so both branches set their own row
    // and column counts.
    tabelle->clear();
    // Any value other than 2 shows the sums per worker.
    if (ansicht->value() != 2) {
        // The count must be set before the labels and items, because the table ignores those that
        // lie outside its current size.
        tabelle->setColumnCount(5);
        tabelle->setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("vorname"), QStringLiteral("stunden"),
                                            QStringLiteral("stundensatz"), QStringLiteral("lohn")});
        tabelle->setRowCount(int(daten_.proWerker.size()));
        for (int r = 0; r < int(daten_.proWerker.size()); ++r) {
            const Werkersumme& w = daten_.proWerker[std::size_t(r)];
            const QStringList t = {w.name, w.vorname, zahl(w.stunden), zahl(w.stundensatz), zahl(w.lohn)};
            for (int c = 0; c < t.size(); ++c)
                tabelle->setItem(r, c, new QTableWidgetItem(t[c]));
        }
    } else {
        tabelle->setColumnCount(13);
        // The headers and the list t below must have the same order and length, 13 each; a new
        // column needs an entry in both and a higher column count.
        tabelle->setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("vorname"), QStringLiteral("beginn"),
                                            QStringLiteral("ende"), QStringLiteral("istzeit"), QStringLiteral("stundensatz"),
                                            QStringLiteral("lohn"), QStringLiteral("spesen"), n(mivo::fields::person::per_nid),
                                            n(mivo::fields::istzeit::ist_nid), n(mivo::fields::person::per_ngrpid),
                                            n(mivo::fields::istzeit::ist_nart),
                                            QStringLiteral("persnr")});
        tabelle->setRowCount(int(daten_.details.size()));
        // Rows are written in the order of details and the grid is not sorted. Sorting it would
        // break the lookup by row number in detailOeffnen().
        for (int r = 0; r < int(daten_.details.size()); ++r) {
            const nk::Zeitzeile& z = daten_.details[std::size_t(r)];
            const QStringList t = {z.name,          z.vorname,   zeitText(z.beginn),        zeitText(z.ende),
                                   zahl(z.istzeit), zahl(z.stundensatz), zahl(z.lohn),      zahl(z.istspesen),
                                   QString::number(z.perNid), QString::number(z.istNid), QString::number(z.perNgrpid),
                                   QString::number(z.istNart), z.persnr};
            for (int c = 0; c < t.size(); ++c)
                tabelle->setItem(r, c, new QTableWidgetItem(t[c]));
        }
    }
    tabelle->resizeColumnsToContents();
}

// In the sum view a row stands for a worker's total and not for one booking, so a double click
// does nothing there. The range check also covers calls from code with an arbitrary row.
void LohnstundenForm::detailOeffnen(int zeile) {
    if (ansicht->value() != 2 || zeile < 0 || zeile >= int(daten_.details.size()))
        return;
    const nk::Zeitzeile& z = daten_.details[std::size_t(zeile)];
    // Both the booking id and the person id are handed over as the key.
    nav::openEntryForm({QStringLiteral("istzeit4"), {z.istNid, z.perNid}, true});
}

}  // namespace mivo::production::costing::forms
