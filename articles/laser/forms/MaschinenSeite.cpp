/*
 * Builds the page that links a material to cutting parameters and shows the values of the current
 * link. The table, combo box and read-only boxes hold copies; the links and the current row live
 * in zuordnungen_. Each user action changes zuordnungen_ first and then calls zeigen(), which
 * redraws everything from it. aktivieren() must fill the combo box before zeigen() runs, because
 * zeigen() looks up the current parameter there. The flag fuellt_ marks the times when the code
 * itself changes the widgets, so that the table's signal isn't taken for a user's choice.
 */
#include "articles/laser/forms/MaschinenSeite.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/StandardForm2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles::laser {

namespace F = mivo::fields;

namespace {
// The display form of a number: a decimal comma in place of the point, so 12.50 reads "12,50".
QString zahl(const Decimal& d) { return d.toString(2).replace(u'.', u','); }
}  // namespace

MaschinenSeite::MaschinenSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("maschinen"));
    zuordnungen_ = std::make_unique<Schneidzuordnungen>(kontext_.form.session(), kontext_.artnid);
    auto* aussen = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    liste = new QTableWidget(0, 3, this);
    liste->setObjectName(QStringLiteral("Basegrid1"));
    liste->setHorizontalHeaderLabels({QStringLiteral("schneidparameter"), QStringLiteral("maschine"), QStringLiteral("stundensatz")});
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setFocusPolicy(Qt::ClickFocus);
    liste->verticalHeader()->hide();
    liste->verticalHeader()->setDefaultSectionSize(17);
    links->addWidget(liste, 1);
    auto* knoepfe = new QHBoxLayout;
    hinzufuegen = new QPushButton(QStringLiteral("Hinzufügen"), this);
    hinzufuegen->setObjectName(QStringLiteral("Basebutton3"));
    loeschen = new QPushButton(QStringLiteral("Löschen"), this);
    loeschen->setObjectName(QStringLiteral("Basebutton4"));
    knoepfe->addWidget(hinzufuegen);
    knoepfe->addWidget(loeschen);
    knoepfe->addStretch(1);
    links->addLayout(knoepfe);
    aussen->addLayout(links, 1);

    auto* rechts = new QGridLayout;
    parameter = new QComboBox(this);
    parameter->setObjectName(QStringLiteral("maschinen"));
    rechts->addWidget(new QLabel(QStringLiteral("Schneidparameter"), this), 0, 0);
    rechts->addWidget(parameter, 0, 1, 1, 2);
    // These three arrays, werte and the array texte in zeigen() share one index. A new or moved
    // entry has to change in all of them, along with the count 9.
    const char* captions[] = {"Bezeichnung", "Maschine", "Stundensatz Maschine", "Geschwindigkeit 1", "Geschwindigkeit 2",
                              "Sekunden/Anstich", "Sekunden/Anpuls", "Düsendurchmesser", "Druck"};
    const char* einheiten[] = {"", "", "€ / h", "m/min", "m/min", "s", "s", "mm", "bar"};
    const char* namen[] = {"txtcbez", "Basecombotext1", "txtMa2_nstdsatz", "txtMa2_ngeschw1", "txtMa2_ngeschw2",
                           "txtMa2_nanstech", "Basetextbox3", "Basetextbox4", "Basetextbox5"};
    for (int i = 0; i < 9; ++i) {
        werte[std::size_t(i)] = new QLineEdit(this);
        werte[std::size_t(i)]->setObjectName(QString::fromUtf8(namen[i]));
        werte[std::size_t(i)]->setReadOnly(true);
        // Entries 0 and 1 are texts; the figures start at index 2 and are right-aligned.
        if (i >= 2)
            werte[std::size_t(i)]->setAlignment(Qt::AlignRight);
        // Grid row 0 belongs to the combo box, so entry i sits in row i + 1. The last entry fills
        // row 9, and the empty row 10 takes the spare height.
        rechts->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i + 1, 0);
        rechts->addWidget(werte[std::size_t(i)], i + 1, 1);
        rechts->addWidget(new QLabel(QString::fromUtf8(einheiten[i]), this), i + 1, 2);
    }
    rechts->setRowStretch(10, 1);
    aussen->addLayout(rechts, 1);

    // zeigen() selects a row itself, which fires this signal again. Without the fuellt_ test it
    // would call itself from here. A row below 0 means the table has no current cell.
    connect(liste, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (fuellt_ || row < 0)
            return;
        zuordnungen_->setAktuell(row);
        zeigen();
    });
    connect(hinzufuegen, &QPushButton::clicked, this, [this] {
        zuordnungen_->hinzufuegen();
        liste->setFocus();
        zeigen();
    });
    connect(loeschen, &QPushButton::clicked, this, [this] {
        zuordnungen_->loeschen();
        liste->setFocus();
        zeigen();
    });
    // activated fires only on a user's choice, not on setCurrentIndex(), so zeigen() can set the
    // combo box without writing a link. The blank entry passes the id 0.
    connect(parameter, &QComboBox::activated, this, [this](int i) {
        zuordnungen_->waehlen(parameter->itemData(i).toLongLong());
        zeigen();
    });
}

MaschinenSeite::~MaschinenSeite() = default;

// The argument is ignored: the parameter list is read again on every activation, so changes to the
// cutting parameters show up when the page is entered again.
void MaschinenSeite::aktivieren(bool) {
    fuellt_ = true;
    parameter->clear();
    // The blank entry carries the id 0 and must stay at index 0, where zeigen() falls back to.
    parameter->addItem(QString(), 0);
    db::Database& db = kontext_.form.session().database();
    namespace P = F::martikel;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", P::ma2_nid, P::ma2_cbez,
                                      P::kTable, P::ma2_cbez)
                              .arg(db.falseLiteral()));
    while (q.next())
        parameter->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    fuellt_ = false;
    zuordnungen_->neuaufbau();
    zeigen();
}

void MaschinenSeite::zeigen() {
    // Shrinking the table and selecting a row can both change the current cell, so the flag stays
    // set until the last widget is done.
    fuellt_ = true;
    const auto& zeilen = zuordnungen_->zeilen();
    liste->setRowCount(int(zeilen.size()));
    for (int i = 0; i < int(zeilen.size()); ++i) {
        const Schneidzuordnung& z = zeilen[std::size_t(i)];
        liste->setItem(i, 0, new QTableWidgetItem(z.schneidparameter));
        liste->setItem(i, 1, new QTableWidgetItem(z.maschine));
        // A row without a parameter id or name gets an empty rate, not "0,00".
        liste->setItem(i, 2, new QTableWidgetItem(z.ma2Nid && !z.schneidparameter.isEmpty() ? zahl(z.stundensatz) : QString()));
    }
    liste->resizeColumnsToContents();
    if (zuordnungen_->aktuell() >= 0)
        liste->selectRow(zuordnungen_->aktuell());
    // Without a value here all nine boxes are emptied, so nothing of the previous link stays
    // visible.
    const std::optional<Schneidparameter> p = zuordnungen_->werte();
    const QString texte[] = {p ? p->cbez : QString(),          p ? p->maschine : QString(),
                             p ? zahl(p->stdsatz) : QString(), p ? zahl(p->geschw1) : QString(),
                             p ? zahl(p->geschw2) : QString(), p ? zahl(p->anstech) : QString(),
                             p ? zahl(p->anpuls) : QString(),  p ? zahl(p->duese) : QString(),
                             p ? zahl(p->druck) : QString()};
    for (int i = 0; i < 9; ++i)
        werte[std::size_t(i)]->setText(texte[i]);
    const qint64 gewaehlt = zuordnungen_->aktuell() >= 0 ? zeilen[std::size_t(zuordnungen_->aktuell())].ma2Nid : 0;
    // findData() gives -1 for an id that isn't in the list, such as a parameter marked deleted.
    // The maximum turns this into index 0, the blank entry.
    parameter->setCurrentIndex(std::max(0, parameter->findData(gewaehlt)));
    parameter->setEnabled(zuordnungen_->aktuell() >= 0);
    fuellt_ = false;
}

}  // namespace mivo::articles::laser
