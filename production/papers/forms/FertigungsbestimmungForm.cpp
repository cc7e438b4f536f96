/*
 * Shows the positions of one order in a grid, lets the user tick them and change their quantities,
 * and hands the rows to papierlauf(). The vector zeilen_ holds the real state; the grid is a view
 * that zeigen() builds from it and uebernehmen() reads back. The methods here that rebuild the
 * view read the grid back first, so no entry is lost when the search text or the filter changes.
 * The flag fuellen_ keeps changes the code makes to the grid itself from being taken for user
 * input.
 */
#include "production/papers/forms/FertigungsbestimmungForm.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/PrintContext.h"
#include "output/Programmkontext.h"
#include "sales/print/Drucklauf.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

namespace mivo::production::papers::forms {

namespace {

namespace A = mivo::fields::auftrag;
namespace R = mivo::fields::adresse;

const QString kPfad = QStringLiteral("Fertigungsauftrag");
const QString kErledigte = QStringLiteral("Erledigte ausblenden");
constexpr int kAuswahl = 0, kMenge = 9, kAbgeschlossen = 12, kSpalten = 13;
// Item role under which the tick cell keeps its row's index in zeilen_. The grid's own row number
// cannot serve for this, because the search leaves rows out.
constexpr int kZeilenRolle = Qt::UserRole + 1;

// The printer choice sits in one function-local static that is handed out by reference, so
// setDruckerwahl() replaces it for every form in the process. The default answers false when no
// system dialog is set, and druckenClick() then starts no run.
std::function<bool()>& druckerwahl() {
    static std::function<bool()> w = [] {
        const auto& dialog = sales::print::druckerwahl().systemDialog;
        return dialog && dialog(1).has_value();
    };
    return w;
}

ui::BaseButton* knopf(const char* text, const char* name, QWidget* parent) {
    auto* b = new ui::BaseButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

QString menge(const db::Decimal& d) { return d.normalized().toString(); }

}  // namespace

void FertigungsbestimmungForm::setDruckerwahl(std::function<bool()> wahl) { druckerwahl() = std::move(wahl); }

FertigungsbestimmungForm::FertigungsbestimmungForm(const ui::FormSetup& setup, qint64 aufnid, int art, const QString& titel, QWidget* parent)
    : StandardForm(setup, parent), aufnid_(aufnid), art_(art) {
    setWindowTitle(!titel.isEmpty() ? titel : art == 1 ? QStringLiteral("Fertigungsauftrag") : QStringLiteral("Fertigungsbestimmungen"));
    setSizeGripEnabled(true);
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    nummer = new QLineEdit(this);
    nummer->setObjectName(QStringLiteral("nummer"));
    nummer->setReadOnly(true);
    kunde = new QLineEdit(this);
    kunde->setObjectName(QStringLiteral("kunde"));
    kunde->setReadOnly(true);
    suche = new QLineEdit(this);
    suche->setObjectName(QStringLiteral("suche"));
    suche->setMaxLength(100);
    kopf->addWidget(new QLabel(QStringLiteral("Nr."), this), 0, 0);
    kopf->addWidget(nummer, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Kunde"), this), 0, 2);
    kopf->addWidget(kunde, 0, 3);
    kopf->addWidget(new QLabel(QStringLiteral("Suchen"), this), 0, 4);
    kopf->addWidget(suche, 0, 5);
    kopf->setColumnStretch(3, 1);
    kopf->setColumnStretch(5, 1);
    haupt->addLayout(kopf);

    raster = new QTableWidget(this);
    raster->setObjectName(QStringLiteral("raster"));
    raster->setColumnCount(kSpalten);
    raster->setHorizontalHeaderLabels({QStringLiteral("auswahl"), QStringLiteral("Position"), QStringLiteral("Poslv"),
                                       QStringLiteral("Artikelnummer"), QStringLiteral("Produkt"), QStringLiteral("text"), QStringLiteral("Zgnr"),
                                       QStringLiteral("Lieferdatum"), QStringLiteral("Kostenart"), QStringLiteral("Menge"),
                                       QStringLiteral("In Fertigung"), QStringLiteral("Gefertigt"), QStringLiteral("Fertigung abgeschlossen")});
    raster->verticalHeader()->hide();
    raster->setSelectionBehavior(QAbstractItemView::SelectRows);
    raster->setSelectionMode(QAbstractItemView::SingleSelection);
    haupt->addWidget(raster, 1);

    auto* hinweis = new QLabel(QStringLiteral("Positionen bei denen die Fertigung abgeschlossen ist oder bereits alle Teile in der Fertigung "
                                              "seind, werden durchgestrichen dargestellt"),
                               this);
    hinweis->setWordWrap(true);
    haupt->addWidget(hinweis);

    auto* unten = new QHBoxLayout;
    erledigte = new QCheckBox(kErledigte, this);
    erledigte->setObjectName(QStringLiteral("erledigte"));
    erledigte->setToolTip(QStringLiteral("Einträge ausblenden, bei denen die Fertigung abgeschlossen ist oder bei denen bereits alle Teile "
                                         "in der Fertigung sind"));
    // The box must have its state before aufbauen() runs at the end of the constructor, since that
    // reads it to choose the rows. Only a stored "1" ticks it; a missing setting leaves it clear.
    erledigte->setChecked(frame::getsetting(kErledigte, QString(), kPfad).toString().trimmed() == u"1");
    alle = knopf("Alle auswählen", "alle", this);
    keine = knopf("Alle nicht auswählen", "keine", this);
    ok = knopf("OK", "ok", this);
    drucken = knopf("Drucken", "drucken", this);
    abbrechen = knopf("Abbrechen", "abbrechen", this);
    unten->addWidget(erledigte);
    unten->addWidget(alle);
    unten->addWidget(keine);
    unten->addStretch();
    unten->addWidget(ok);
    unten->addWidget(drucken);
    unten->addWidget(abbrechen);
    haupt->addLayout(unten);
    resize(1200, 650);

    db::Database& db = session().database();
    // The left join still finds an order that has no matching address; the customer field then
    // stays empty.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, r.{} FROM {} a LEFT JOIN {} r ON r.{} = a.{} WHERE a.{} = ?", A::auf_cfaufnr,
                                      R::adr_cmatch, A::kTable, R::kTable, R::adr_nid, A::auf_nadrid, A::auf_nid),
                          {aufnid});
    // Without the order the constructor stops before any signal is connected and before the grid
    // is filled. The caller learns of it through geoeffnet(), which stays false.
    if (!q.next()) {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
        return;
    }
    nummer->setText(q.value(0).toString().trimmed());
    kunde->setText(q.value(1).toString().trimmed());
    geoeffnet_ = true;

    connect(suche, &QLineEdit::textChanged, this, [this](const QString& t) { suchen(t); });
    connect(erledigte, &QCheckBox::clicked, this, [this](bool an) {
        frame::savesetting(kErledigte, an ? QStringLiteral("1") : QStringLiteral("0"), kPfad);
        aufbauen();
    });
    connect(alle, &QPushButton::clicked, this, [this] { alleWaehlen(true); });
    connect(keine, &QPushButton::clicked, this, [this] { alleWaehlen(false); });
    connect(ok, &QPushButton::clicked, this, [this] { laufen(false); });
    connect(drucken, &QPushButton::clicked, this, [this] { druckenClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { abbrechenClick(); });
    // Ticks and quantities go into zeilen_ with each edit. While fuellen_ is set the signal comes
    // from the code's own filling and is ignored.
    connect(raster, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) {
        if (!fuellen_)
            uebernehmen();
    });
    aufbauen();
}

void FertigungsbestimmungForm::aufbauen() {
    // This has to run before zeilen_ is replaced: the grid items carry indexes into the old vector
    // and would afterwards write into the wrong rows.
    uebernehmen();
    // Ticks and typed quantities survive the rebuild of the rows still listed.
    QHash<qint64, std::pair<bool, db::Decimal>> vorher;
    for (const Papierzeile& z : zeilen_)
        vorher.insert(z.adtnid, {z.auswahl, z.menge});
    // A row the filter now drops takes its tick and quantity with it, because `vorher` is built
    // from the current rows only. When it is listed again it starts with the values papierzeilen()
    // gives it.
    zeilen_ = papierzeilen(session().database(), aufnid_, erledigte->isChecked());
    for (Papierzeile& z : zeilen_)
        if (const auto it = vorher.constFind(z.adtnid); it != vorher.constEnd())
            std::tie(z.auswahl, z.menge) = *it;
    zeigen();
}

// Rebuilds the grid from the rows that match the search text. The counter r runs over grid rows
// and i over zeilen_: if only rows 0 and 2 match, grid row 1 carries index 2. Rows left out keep
// their tick and quantity in zeilen_.
void FertigungsbestimmungForm::zeigen() {
    fuellen_ = true;
    raster->setRowCount(0);
    int r = 0;
    for (int i = 0; i < int(zeilen_.size()); ++i) {
        const Papierzeile& z = zeilen_[std::size_t(i)];
        if (!passtZuSuche(z, suche->text()))
            continue;
        raster->insertRow(r);
        const QStringList texte = {QString(), z.position.trimmed(), z.poslv.trimmed(), z.artikelnummer.trimmed(), z.produkt.trimmed(),
                                   z.text.trimmed(), z.zgnr.trimmed(), z.lieferdatum.isValid() ? z.lieferdatum.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                   z.kostenart.trimmed(), menge(z.menge), menge(z.inFertigung), menge(z.gefertigt), QString()};
        const bool strich = durchgestrichen(z);
        for (int c = 0; c < kSpalten; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == kAuswahl) {
                f |= Qt::ItemIsUserCheckable;
                item->setCheckState(z.auswahl ? Qt::Checked : Qt::Unchecked);
                item->setData(kZeilenRolle, i);
            } else if (c == kAbgeschlossen) {
                // The cell shows a check mark but lacks ItemIsUserCheckable, so the user cannot
                // change it.
                item->setCheckState(z.abgeschlossen ? Qt::Checked : Qt::Unchecked);
            } else if (c == kMenge) {
                f |= Qt::ItemIsEditable;
            }
            item->setFlags(f);
            if (strich) {
                QFont font = item->font();
                font.setStrikeOut(true);
                item->setFont(font);
            }
            raster->setItem(r, c, item);
        }
        ++r;
    }
    raster->resizeColumnsToContents();
    if (r > 0)
        raster->setCurrentCell(0, 1);
    fuellen_ = false;
}

// Copies ticks and quantities from the grid rows into zeilen_ by the stored index. A decimal comma
// is accepted: "2,5" is parsed as "2.5". Text that does not parse, or a negative number, leaves
// the previous quantity in the row, and the cell shows that value again after the next zeigen().
void FertigungsbestimmungForm::uebernehmen() {
    if (!raster)
        return;
    for (int r = 0; r < raster->rowCount(); ++r) {
        const QTableWidgetItem* wahl = raster->item(r, kAuswahl);
        if (!wahl)
            continue;
        const int i = wahl->data(kZeilenRolle).toInt();
        if (i < 0 || i >= int(zeilen_.size()))
            continue;
        Papierzeile& z = zeilen_[std::size_t(i)];
        z.auswahl = wahl->checkState() == Qt::Checked;
        if (const QTableWidgetItem* m = raster->item(r, kMenge)) {
            QString t = m->text().trimmed();
            t.replace(u',', u'.');
            if (const auto d = db::Decimal::parse(t); d && d->sign() >= 0)
                z.menge = *d;
        }
    }
}

void FertigungsbestimmungForm::suchen(const QString&) {
    uebernehmen();
    zeigen();
}

// Works on the grid rows only, so positions hidden by the search keep their ticks. Each
// setCheckState() would otherwise trigger a full uebernehmen(); the flag holds these back and one
// call at the end does the work.
void FertigungsbestimmungForm::alleWaehlen(bool an) {
    fuellen_ = true;
    for (int r = 0; r < raster->rowCount(); ++r)
        if (QTableWidgetItem* w = raster->item(r, kAuswahl))
            w->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    fuellen_ = false;
    uebernehmen();
}

// Hands over the whole of zeilen_, including rows the search hides at the moment, so a tick set
// before searching still reaches the run. Any result other than Gedruckt leaves the form open with
// its entries.
void FertigungsbestimmungForm::laufen(bool aufDrucker) {
    uebernehmen();
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    if (papierlauf(session(), aufnid_, art_, zeilen_, aufDrucker, druck) == Laufende::Gedruckt)
        finish(QDialog::Accepted);
}

void FertigungsbestimmungForm::druckenClick() {
    // The printer is chosen for this run only; the system's default printer stays as it is.
    if (druckerwahl()())
        laufen(true);
}

void FertigungsbestimmungForm::abbrechenClick() {
    // Set before reject(), so code that runs in response to the closing already sees it. No other
    // method of the form sets this flag.
    labort = true;
    reject();
}

}  // namespace mivo::production::papers::forms
