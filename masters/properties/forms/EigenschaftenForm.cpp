/*
 * Builds and runs the properties dialog of one tree node, with tabs for general data, rights,
 * number range, Kugeln and article defaults, each added only when the node's folder, type or table
 * calls for it. The constructor settles the type and folder row first, because the page builders
 * read typ_, folderId_, key_ and rechte_ while they create and fill their controls. General data,
 * number range, defaults and field definitions are edited as rows of the form's session, while
 * rights collect in rechte_ and the Kugeln settings stay in their controls. On saving,
 * beforeSave() checks the input, writes a changed counter and stores the rights; afterSave() then
 * does the work that needs the session's rows to be stored already.
 */
#include "masters/properties/forms/EigenschaftenForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "masters/properties/Feldtabelle.h"
#include "masters/properties/Monatsordner.h"
#include "masters/properties/Rechtekatalog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/Expression.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::masters::properties::forms {

namespace K = mivo::fields::kategorien;
namespace K2 = mivo::fields::kategorie2;
namespace N = mivo::fields::nummern;
namespace AF = mivo::fields::afelder;

namespace {

// Field and table names come as UTF-8 char constants, while cursors, binder and object names take
// QString; this short form bridges the two.
QString n(const char* s) { return QString::fromUtf8(s); }
const QString kKat = QString::fromUtf8(K::kTable);
const QString kNummern = QString::fromUtf8(N::kTable);

// The registry tables whose entries draw numbers.
bool mitNummernkreis(const QString& tabelle) {
    // The entries must stay in lower case, since the argument is trimmed and lowered before the
    // lookup: " Auftrag " becomes "auftrag" and matches. The list is static, so it is built once,
    // on the first call.
    static const QStringList tabellen{QStringLiteral("auftrag"),  QStringLiteral("adresse"),     QStringLiteral("artikel"),
                                      QStringLiteral("person"),   QStringLiteral("bestell"),     QStringLiteral("anfragen"),
                                      QStringLiteral("seriennr"), QStringLiteral("fertauftrag"), QStringLiteral("schachtel"),
                                      QStringLiteral("zeichnungen"), QStringLiteral("bürgschaft"), QStringLiteral("ticket"),
                                      QStringLiteral("wissensdatenbank")};
    return tabellen.contains(tabelle.trimmed().toLower());
}

// Decides together with a positive folder id whether the constructor adds the "Vorgaben" tab, and
// with it the field definitions.
bool artikelOrdner(int typ) { return typ == 2 || typ == 62 || typ == 63 || typ == 64 || typ == 997; }

// The folder kinds a type code offers, in the order of their stored numbers 1, 2, ...; none
// for the other types.
QStringList ordnerArten(int typ) {
    // The position in a list is what gets stored, so new kinds belong at the end: for type 1
    // "Lieferanten" is 2, and an entry put before it would give existing folders another meaning.
    // An empty list makes allgemeinSeite() leave out the option group.
    switch (typ) {
    case 1:
        return {QStringLiteral("Kunden"), QStringLiteral("Lieferanten"), QStringLiteral("Vertreter"), QStringLiteral("Zentrale"),
                QStringLiteral("Sonstige"), QStringLiteral("Interessenten")};
    case 8: return {QStringLiteral("Firma"), QStringLiteral("Abteilung"), QStringLiteral("Arbeitsgruppe"), QStringLiteral("Sonstige")};
    case 40: return {QStringLiteral("ohne Aufteilung"), QStringLiteral("Aufteilung nach KW")};
    case 41:
    case 4041: return {QStringLiteral("ohne Aufteilung"), QStringLiteral("Aufteilung nach Tagen")};
    default: return {};
    }
}
const QString kFelder = QString::fromUtf8(AF::kTable);

// The stored rule is the list position plus one, so "nie" is 1 and "jährlich" is 3.
// bereichAnzeigen() and bereichSchreiben() convert in both directions and depend on this order.
const QStringList kRegeln{QStringLiteral("nie"), QStringLiteral("monatlich"), QStringLiteral("jährlich"),
                          QStringLiteral("pro Kunde bzw. Zentrale"), QStringLiteral("pro Kunde und Jahr")};

}  // namespace

// Resolves the folder first, then opens its rows, then builds the tabs. The early returns leave
// before any tab exists and before geoeffnet_ is assigned, so a caller has to look at that flag
// before using the controls. The key is trimmed once here, and later comparisons with stored keys
// trim only the stored side.
EigenschaftenForm::EigenschaftenForm(const ui::FormSetup& setup, const Knoten& knoten, InhaberWahl wahl, QWidget* parent)
    : StandardForm2(setup, parent), knoten_(knoten), key_(knoten.key.trimmed()), typ_(knoten.typ), folderId_(knoten.folderId),
      wahl_(std::move(wahl)) {
    setObjectName(QStringLiteral("eigenschaften"));
    setWindowTitle(QStringLiteral("Eigenschaften"));
    db::Database& database = session().database();
    // An id below -1 is itself the type code and replaces the node's type, so an id of -5 gives
    // typ_ -5. It stays negative, hence no folder row is opened and the folder tabs are left out.
    // This must happen before the first use of typ_.
    if (folderId_ < -1)
        typ_ = int(folderId_);
    // Afterwards folderId_ is the id of a real row, either found or newly made, so the code below
    // treats the generated node like an ordinary folder.
    if (folderId_ == -1) {
        // A generated node keeps its text and kind in a folder row of its own below "auto".
        const QVariant da = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", K::kat_nid, K::kTable,
                                                        K::kat_ckey, K::kat_cparent) +
                                                db::liveRows(database),
                                            {key_, QStringLiteral("auto")});
        // Both tests are needed to tell a found id from no result: only a valid value that is not
        // NULL is taken as the folder id.
        if (da.isValid() && !da.isNull()) {
            folderId_ = da.toLongLong();
        } else {
            // A separate session lets this one row be committed at once. openMainRecord() below
            // can then find it by its id, and the commit does not depend on whether the form
            // itself is saved later.
            db::DataSession anlegen(database);
            frame::use_table(anlegen, kKat, kKat, n(K::kat_nid), 0);
            folderId_ = frame::neuer_datensatz(anlegen, kKat, n(K::kat_nid));
            db::Cursor& c = *anlegen.cursor(kKat);
            c.setValue(n(K::kat_ckey), db::Value(key_));
            c.setValue(n(K::kat_ctext), db::Value(knoten.text));
            c.setValue(n(K::kat_cparent), db::Value(QStringLiteral("auto")));
            c.setValue(n(K::kat_ntyp), db::Value(typ_));
            const db::CommitResult r = anlegen.commitAll();
            if (!r.ok) {
                frame::basemsgbox(r.error, frame::ButtonsOk | frame::IconStop, QStringLiteral("Eigenschaften"));
                return;
            }
        }
    }
    // Only a positive id has a folder row behind it. The general and defaults pages bind to the
    // cursors opened here, so the same condition guards their tabs below.
    if (folderId_ > 0) {
        if (!openMainRecord(kKat, n(K::kat_nid), folderId_, QStringLiteral("Kategorie nicht gefunden")))
            return;
        // The defaults row of the folder (article folders read it for new articles).
        db::Cursor& k2 = frame::use_table(session(), n(K2::kTable), n(K2::kTable), n(K2::ka2_nkatid), folderId_);
        // The bound controls of the defaults page need a row to work on. A folder without one gets
        // a new row in the form's session, tied to the folder by its id; this is done for each
        // folder row, not just for article folders.
        if (k2.rowCount() == 0) {
            frame::neuer_datensatz(session(), n(K2::kTable), n(K2::ka2_nid));
            k2.setValue(n(K2::ka2_nkatid), db::Value(folderId_));
        }
    } else {
        // Without a folder row no main record is opened, so the automatic locking flag is switched
        // off for nodes that offer only rights, number range or Kugeln.
        autosperr = false;
    }
    // Has to exist before rechteSeite() runs, because that page fills its holder list from it
    // while it is being built.
    rechte_ = std::make_unique<Rechteseite>(database, key_);

    seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("seiten"));
    if (folderId_ > 0)
        seiten->addTab(allgemeinSeite(), QStringLiteral("Allgemein"));
    seiten->addTab(rechteSeite(), QStringLiteral("Berechtigungen"));
    if (mitNummernkreis(knoten.tabelle))
        seiten->addTab(nummernSeite(), QStringLiteral("Nummernkreis"));
    const QString tabelle = knoten.tabelle.trimmed().toLower();
    if (tabelle == QLatin1String("auftrag") || tabelle == QLatin1String("bestell"))
        seiten->addTab(kugelnSeite(), QStringLiteral("Kugeln"));
    if (folderId_ > 0 && artikelOrdner(typ_)) {
        QWidget* vorgaben = vorgabenSeite();
        seiten->addTab(vorgaben, QStringLiteral("Vorgaben"));
        // Connected after the tabs are in place, so adding them does not set the flag. Merely
        // opening the defaults tab sets it, whether or not something is edited there, and
        // afterSave() then asks about passing the defaults on.
        connect(seiten, &QTabWidget::currentChanged, this, [this, vorgaben](int i) {
            if (seiten->widget(i) == vorgaben)
                lvorgabenchange = true;
        });
    }
    contentLayout()->addWidget(seiten);
    // The button acts directly on the database when clicked, independent of OK and Cancel. An
    // empty return text means success; any other text is the message to show.
    if (typ_ == 11 && folderId_ > 0) {
        monatsordner = new ui::BaseButton(QStringLiteral("Monatsordner"), this);
        connect(monatsordner, &QPushButton::clicked, this, [this] {
            const QString fehler = monatsordnerAnlegen(session().database(), folderId_, frame::appContext().user.nuserlogin);
            frame::basemsgbox(fehler.isEmpty() ? QStringLiteral("Angelegt") : fehler,
                              frame::ButtonsOk | (fehler.isEmpty() ? frame::IconInformation : frame::IconExclamation));
        });
        contentLayout()->addWidget(monatsordner, 0, Qt::AlignLeft);
    }
    // The node key, named, as the status line of the form.
    auto* status = new QLabel(QStringLiteral("Schlüssel: %1").arg(key_), this);
    status->setObjectName(QStringLiteral("schluessel"));
    contentLayout()->addWidget(status);
    resize(760, 560);
    // Comes last, once the tabs have created and bound their controls.
    geoeffnet_ = init();
}

// Builds the page for the folder row itself. The controls are bound to fields of the kKat cursor,
// so the page may only be built after openMainRecord() has succeeded.
QWidget* EigenschaftenForm::allgemeinSeite() {
    auto* seite = new QWidget(this);
    auto* g = new QGridLayout(seite);
    // Creates a text box named after its field and binds it to the folder row. A maxLaenge of 0
    // sets no length limit, as for the position.
    const auto box = [&](const char* feld, int maxLaenge) {
        auto* b = new ui::BaseTextBox(seite);
        b->setObjectName(n(feld));
        if (maxLaenge > 0)
            b->setMaxLength(maxLaenge);
        binder().bind(*b, kKat, n(feld));
        return b;
    };
    g->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), seite), 0, 0);
    bezeichnung = box(K::kat_ctext, 100);
    g->addWidget(bezeichnung, 0, 1);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Position"), seite), 1, 0);
    position = box(K::kat_npos, 0);
    position->setToolTip(QStringLiteral("legt die Reihenfolge innerhalb des Baumes fest"));
    g->addWidget(position, 1, 1);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Filterbedingungen"), seite), 2, 0, Qt::AlignTop);
    filter = new ui::BaseEdit(seite);
    filter->setObjectName(n(K::kat_cfilter));
    binder().bind(*filter, kKat, n(K::kat_cfilter));
    g->addWidget(filter, 2, 1);
    immerSichtbar = new ui::BaseCheckBox(QStringLiteral("immer sichtbar"), seite);
    binder().bind(*immerSichtbar, kKat, n(K::kat_lsichtbar));
    g->addWidget(immerSichtbar, 3, 1);
    ohneZuordnung = new ui::BaseCheckBox(QStringLiteral("nicht zugeordnet"), seite);
    binder().bind(*ohneZuordnung, kKat, n(K::kat_lohne));
    g->addWidget(ohneZuordnung, 4, 1);
    // A folder reached without its node ("Neuer Eintrag") is of the type its row names.
    const int ordnerTyp = typ_ != 0 ? typ_ : session().cursor(kKat)->value(n(K::kat_ntyp)).toInt();
    // Types without kinds get no option group, and grid row 5 then stays empty. The options are
    // added before binding so that the stored number finds its option.
    if (const QStringList arten = ordnerArten(ordnerTyp); !arten.isEmpty()) {
        art = new ui::BaseOptGrp(QStringLiteral("Art"), seite);
        art->setObjectName(n(K::kat_nart));
        for (const QString& a : arten)
            art->addOption(a);
        binder().bind(*art, kKat, n(K::kat_nart));
        g->addWidget(art, 5, 1);
    }
    // What the kind of an address folder does to the documents' address boxes.
    if (ordnerTyp == 1) {
        hinweis = new QPlainTextEdit(seite);
        hinweis->setObjectName(QStringLiteral("hinweis"));
        hinweis->setReadOnly(true);
        hinweis->setPlainText(QStringLiteral("Hinweis !\n"
                                             "Wenn Sie einer Kategorie die Eigenschaften 'Kunden' oder 'Interessenten' \n"
                                             "zuordnen, können Sie bei Angeboten, Aufträgen, Lieferscheinen und Rechnungen \n"
                                             "nur aus den diesem Ordner zugeordneten Adressen wählen.\n"
                                             "Analog gilt dies bei 'Lieferanten' für die Preisanfragen, Bestellungen und Rücklieferungen"));
        // Limits the box to six text lines plus 12 pixels for the frame: with a line spacing of 16
        // pixels that is 6 * 16 + 12 = 108.
        hinweis->setMaximumHeight(hinweis->fontMetrics().lineSpacing() * 6 + 12);
        g->addWidget(hinweis, 6, 1);
    }
    // Row 7 lies below the last possible control and takes the spare height, which keeps the rows
    // above together at the top.
    g->setRowStretch(7, 1);
    return seite;
}

// Builds the holder list on the left and the rights of the selected holder on the right. Ticks go
// into rechte_ at once, but only beforeSave() stores them, so switching between holders loses
// nothing.
QWidget* EigenschaftenForm::rechteSeite() {
    auto* seite = new QWidget(this);
    auto* zeile = new QHBoxLayout(seite);
    auto* links = new QVBoxLayout;
    inhaberListe = new QTableWidget(0, 1, seite);
    inhaberListe->setObjectName(QStringLiteral("inhaber"));
    inhaberListe->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung")});
    inhaberListe->horizontalHeader()->setStretchLastSection(true);
    inhaberListe->verticalHeader()->hide();
    inhaberListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    inhaberListe->setSelectionMode(QAbstractItemView::SingleSelection);
    inhaberListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    links->addWidget(inhaberListe);
    auto* knoepfe = new QHBoxLayout;
    hinzufuegenKnopf = new ui::BaseButton(QStringLiteral("Hinzufügen"), seite);
    entfernenKnopf = new ui::BaseButton(QStringLiteral("Entfernen"), seite);
    knoepfe->addWidget(hinzufuegenKnopf);
    knoepfe->addWidget(entfernenKnopf);
    links->addLayout(knoepfe);
    zeile->addLayout(links, 2);
    auto* rechts = new QVBoxLayout;
    rechteFuer = new QLabel(seite);
    rechteFuer->setObjectName(QStringLiteral("rechteFuer"));
    rechts->addWidget(rechteFuer);
    rechteListe = new QTableWidget(0, 2, seite);
    rechteListe->setObjectName(QStringLiteral("rechte"));
    rechteListe->setHorizontalHeaderLabels({QStringLiteral("Recht"), QStringLiteral("Zulassen")});
    rechteListe->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    rechteListe->verticalHeader()->hide();
    rechteListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rechts->addWidget(rechteListe);
    zeile->addLayout(rechts, 3);
    if (!rechtekatalog().fehler().isEmpty())
        rechteFuer->setText(rechtekatalog().fehler());

    // The signal delivers new and old cell; the lambda takes only the first argument, the new row.
    // That row is -1 when no cell is current, which inhaberWaehlen() ignores.
    connect(inhaberListe, &QTableWidget::currentCellChanged, this, [this](int r) { inhaberWaehlen(r); });
    connect(rechteListe, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only the tick column carries a right id, and without a selected holder there is nobody
        // to assign it to. The range test also covers the -1 that inhaberAufbauen() sets while it
        // refills the list.
        if (item->column() != 1 || aktuellerInhaber_ < 0 || aktuellerInhaber_ >= int(inhaber_.size()))
            return;
        // The right's id comes from the item's UserRole data, not from the row number, so the
        // handler does not depend on the order in which the catalogue offers the rights.
        rechte_->setzen(inhaber_[std::size_t(aktuellerInhaber_)], item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
        setLchangedreally(true);
    });
    connect(hinzufuegenKnopf, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(entfernenKnopf, &QPushButton::clicked, this, [this] { entfernen(); });
    inhaberAufbauen();
    return seite;
}

// Reloads the holders from rechte_ and selects the first one. It runs when the page is built and
// after each addition or removal, since both change the positions that aktuellerInhaber_ refers
// to.
void EigenschaftenForm::inhaberAufbauen() {
    inhaber_ = rechte_->inhaber();
    // With signals blocked, setCurrentCell() does not reach the selection handler while the list
    // is changing. That is why inhaberWaehlen(0) is called by hand at the end.
    const QSignalBlocker still(inhaberListe);
    inhaberListe->setRowCount(int(inhaber_.size()));
    for (std::size_t i = 0; i < inhaber_.size(); ++i) {
        auto* item = new QTableWidgetItem(inhaber_[i].name);
        item->setIcon(style()->standardIcon(inhaber_[i].art == Inhaber::Benutzer ? QStyle::SP_FileDialogInfoView : QStyle::SP_DirHomeIcon));
        inhaberListe->setItem(int(i), 0, item);
    }
    // The old index may point past the end of the new list. If the list is empty,
    // inhaberWaehlen(0) returns early and -1 remains, which turns the tick handler and entfernen()
    // into no-ops.
    aktuellerInhaber_ = -1;
    inhaberListe->setCurrentCell(0, 0);
    inhaberWaehlen(0);
}

void EigenschaftenForm::inhaberWaehlen(int zeile) {
    if (zeile < 0 || zeile >= int(inhaber_.size()))
        return;
    aktuellerInhaber_ = zeile;
    rechteAufbauen();
}

// Fills the right-hand table with the rights the catalogue offers for the node's type, ticked as
// rechte_ reports them for the current holder. aktuellerInhaber_ must be a valid index here;
// inhaberWaehlen() checks it before calling.
void EigenschaftenForm::rechteAufbauen() {
    const Inhaber& h = inhaber_[std::size_t(aktuellerInhaber_)];
    const std::vector<KatalogRecht> angebot = rechtekatalog().angeboten(typ_);
    // Without the blocker, filling the table could run the itemChanged handler, which would record
    // ticks nobody made and mark the form as changed.
    const QSignalBlocker still(rechteListe);
    rechteListe->setRowCount(int(angebot.size()));
    for (std::size_t i = 0; i < angebot.size(); ++i) {
        rechteListe->setItem(int(i), 0, new QTableWidgetItem(angebot[i].bez));
        auto* haken = new QTableWidgetItem;
        haken->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        haken->setData(Qt::UserRole, angebot[i].nid);
        haken->setCheckState(rechte_->zugelassen(h, angebot[i].nid) ? Qt::Checked : Qt::Unchecked);
        rechteListe->setItem(int(i), 1, haken);
    }
    rechteFuer->setText(QStringLiteral("Rechte für ") + h.name);
}

// The choice of a holder is left to the function handed to the constructor. With no such function,
// or when it returns nothing because no holder was picked, neither the rights nor the changed flag
// are touched.
void EigenschaftenForm::hinzufuegen() {
    if (!wahl_)
        return;
    const std::optional<Inhaber> h = wahl_();
    if (!h)
        return;
    rechte_->hinzufuegen(*h);
    setLchangedreally(true);
    inhaberAufbauen();
}

// Removes the selected holder from rechte_ only; the database follows in beforeSave(). The list is
// rebuilt afterwards and the selection goes back to its first row.
void EigenschaftenForm::entfernen() {
    if (aktuellerInhaber_ < 0 || aktuellerInhaber_ >= int(inhaber_.size()))
        return;
    rechte_->entfernen(inhaber_[std::size_t(aktuellerInhaber_)]);
    setLchangedreally(true);
    inhaberAufbauen();
}

QWidget* EigenschaftenForm::nummernSeite() {
    // Loads the number range rows of this key into the form's session. bereichZeile() looks for
    // this cursor and returns null without it, so the call has to precede bereichAnzeigen() below.
    db::Cursor& nummern = frame::use_table(session(), kNummern, kNummern, n(N::num_ckey), key_);
    (void)nummern;
    auto* seite = new QWidget(this);
    auto* g = new QGridLayout(seite);
    int z = 0;
    eigene = new QCheckBox(QStringLiteral("eigene Nummerierung"), seite);
    eigene->setObjectName(QStringLiteral("eigene"));
    g->addWidget(eigene, z++, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Maske"), seite), z, 0);
    maske = new QLineEdit(seite);
    maske->setObjectName(n(N::num_cmaske));
    g->addWidget(maske, z++, 1);
    g->addWidget(new QLabel(QStringLiteral("Nummernbereich"), seite), z++, 0);
    g->addWidget(new QLabel(QStringLiteral("von"), seite), z, 0);
    von = new QLineEdit(seite);
    von->setObjectName(n(N::num_nvon));
    von->setValidator(new QIntValidator(von));
    g->addWidget(von, z++, 1);
    g->addWidget(new QLabel(QStringLiteral("bis"), seite), z, 0);
    bis = new QLineEdit(seite);
    bis->setObjectName(n(N::num_nbis));
    bis->setValidator(new QIntValidator(bis));
    g->addWidget(bis, z++, 1);
    g->addWidget(new QLabel(QStringLiteral("Nummern auf Startwert zurücksetzen"), seite), z, 0);
    ruecksetzen = new QComboBox(seite);
    ruecksetzen->setObjectName(n(N::num_ntyp));
    ruecksetzen->addItems(kRegeln);
    g->addWidget(ruecksetzen, z++, 1);
    // Only type 13 has a second mask. For other types the field is not created, so the methods
    // that use maske2 test the pointer first.
    if (typ_ == 13) {
        g->addWidget(new QLabel(QStringLiteral("Maske für Storno-Rechnungen"), seite), z, 0);
        maske2 = new QLineEdit(seite);
        maske2->setObjectName(n(N::num_cmaske2));
        g->addWidget(maske2, z++, 1);
        g->addWidget(new QLabel(QStringLiteral("#### = Übernahme aus Rechnungs-Nr.\nRRRR = Gleicher Nummernkreis wie Rechnungen"), seite), z++, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("#### = lfd.Nr.\nMM = Monat\nYY= Jahr (2-stellig)\nYYYY= Jahr (4-stellig)\nZZZZ=Kunden-Nr.\n"
                                           "PPPP=Auftrag-Nr.\nRRRR=Rechnungskennung"),
                            seite),
                 z++, 1);
    // The date selects which counter is displayed, because a rule that resets by month or year has
    // a different counter for each period. It is not stored.
    datum = new QDateEdit(QDate::currentDate(), seite);
    datum->setObjectName(QStringLiteral("datum"));
    datum->setCalendarPopup(true);
    g->addWidget(datum, z, 0);
    zaehlerLabel = new QLabel(QStringLiteral("Aktueller Zähler :"), seite);
    g->addWidget(zaehlerLabel, z, 1);
    zaehler = new QLineEdit(seite);
    zaehler->setObjectName(QStringLiteral("zaehler"));
    // The read-only state doubles as a flag: the "Ändern" button clears it, and beforeSave()
    // writes the counter only when it is cleared.
    zaehler->setReadOnly(true);
    zaehler->setValidator(new QIntValidator(0, 2147483647, zaehler));
    g->addWidget(zaehler, z, 2);
    aendern = new ui::BaseButton(QStringLiteral("Ändern"), seite);
    g->addWidget(aendern, z++, 3);
    g->setRowStretch(z, 1);

    // This connection and those to textEdited and activated below react to the user only.
    // bereichAnzeigen() sets the same controls from code, which does not emit these signals, so
    // displaying a range never writes it back or marks the form as changed.
    connect(eigene, &QCheckBox::clicked, this, [this](bool an) { eigeneNummerierung(an); });
    connect(datum, &QDateEdit::dateChanged, this, [this] { zaehlerZeigen(); });
    connect(aendern, &QPushButton::clicked, this, [this] { zaehler->setReadOnly(false); });
    for (QLineEdit* e : {maske, von, bis})
        connect(e, &QLineEdit::textEdited, this, [this] { bereichSchreiben(); });
    if (maske2)
        connect(maske2, &QLineEdit::textEdited, this, [this] { bereichSchreiben(); });
    connect(ruecksetzen, qOverload<int>(&QComboBox::activated), this, [this] { bereichSchreiben(); });
    // Must stay after the last control is created, because it fills and enables them all and also
    // sets the counter through zaehlerZeigen().
    bereichAnzeigen();
    return seite;
}

// Builds the article defaults from three tables: the folder row, its defaults row and the list of
// field definitions. The definitions cursor is opened first because felderAufbauen() reads it at
// the end.
QWidget* EigenschaftenForm::vorgabenSeite() {
    frame::use_table(session(), kFelder, kFelder, n(AF::afe_nkatid), folderId_);
    auto* seite = new QWidget(this);
    auto* g = new QGridLayout(seite);
    int z = 0;
    // As in allgemeinSeite(), but the table and grid position are given too: the caption goes into
    // the given column and the box into the next one.
    const auto box = [&](const QString& caption, const QString& alias, const char* feld, int laenge, int zeile, int spalte) {
        g->addWidget(new ui::BaseLabel(caption, seite), zeile, spalte);
        auto* b = new ui::BaseTextBox(seite);
        b->setObjectName(n(feld));
        if (laenge > 0)
            b->setMaxLength(laenge);
        binder().bind(*b, alias, n(feld));
        g->addWidget(b, zeile, spalte + 1);
        return b;
    };
    box(QStringLiteral("Kurzbezeichnung"), kKat, K::kat_ckbez, 80, z++, 0);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Langbezeichnung"), seite), z, 0, Qt::AlignTop);
    auto* lang = new ui::BaseEdit(seite);
    lang->setObjectName(n(K::kat_mbez));
    lang->setMaximumHeight(70);
    binder().bind(*lang, kKat, n(K::kat_mbez));
    g->addWidget(lang, z++, 1, 1, 3);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Vorgabe-Bezeichnungen für die Zusatzparameter"), seite), z++, 0, 1, 4);
    const QString k2 = n(K2::kTable);
    const char* const parameter[] = {K2::ka2_cparam1,  K2::ka2_cparam2,  K2::ka2_cparam3,  K2::ka2_cparam4,  K2::ka2_cparam5,  K2::ka2_cparam6,
                                     K2::ka2_cparam11, K2::ka2_cparam12, K2::ka2_cparam13, K2::ka2_cparam14, K2::ka2_cparam15, K2::ka2_cparam16};
    // Two blocks of six, filled downwards. For i = 7 the caption is "Parameter 8", the row z + 1
    // and the column 7 / 6 * 2 = 2, bound to ka2_cparam12. The captions run from 1 to 12 while the
    // field names jump from 6 to 11, so the array order makes the link.
    for (int i = 0; i < 12; ++i)
        box(QStringLiteral("Parameter %1").arg(i + 1), k2, parameter[i], 30, z + i % 6, i / 6 * 2);
    z += 6;
    int spalte = 0;
    for (const auto& [caption, feld] : {std::pair{"Abmessungen anzeigen", K2::ka2_labmess}, std::pair{"Parameter anzeigen", K2::ka2_lparam},
                                        std::pair{"Preisstaffeln anzeigen", K2::ka2_lpreis}}) {
        auto* c = new ui::BaseCheckBox(QString::fromUtf8(caption), seite);
        c->setObjectName(n(feld));
        binder().bind(*c, k2, n(feld));
        g->addWidget(c, z, spalte++);
    }
    ++z;
    felder = new QTableWidget(0, 3, seite);
    felder->setObjectName(QStringLiteral("felder"));
    felder->setHorizontalHeaderLabels({QStringLiteral("Beschreibung"), QStringLiteral("Feldart"), QStringLiteral("Kurzbezeichnung")});
    felder->horizontalHeader()->setStretchLastSection(true);
    felder->verticalHeader()->hide();
    felder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    felder->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->addWidget(felder, z++, 0, 1, 4);
    auto* knoepfe = new QHBoxLayout;
    auto* name = new QLineEdit(seite);
    name->setObjectName(QStringLiteral("neuName"));
    name->setPlaceholderText(QStringLiteral("Beschreibung"));
    name->setMaxLength(30);
    // This local art is the type chosen for a new definition and hides the member of the same
    // name, which belongs to the general page.
    auto* art = new QComboBox(seite);
    art->setObjectName(QStringLiteral("neuArt"));
    art->addItems({QStringLiteral("Text"), QStringLiteral("Numerisch"), QStringLiteral("Datum"), QStringLiteral("Logisch"), QStringLiteral("Auswahl")});
    auto* kbez = new QLineEdit(seite);
    kbez->setObjectName(QStringLiteral("neuKbez"));
    kbez->setPlaceholderText(QStringLiteral("Kurzbezeichnung"));
    kbez->setMaxLength(20);
    auto* hinzu = new ui::BaseButton(QStringLiteral("Hinzufügen"), seite);
    auto* weg = new ui::BaseButton(QStringLiteral("Entfernen"), seite);
    for (QWidget* w : std::initializer_list<QWidget*>{name, art, kbez, hinzu, weg})
        knoepfe->addWidget(w);
    g->addLayout(knoepfe, z++, 0, 1, 4);
    connect(hinzu, &QPushButton::clicked, this, [this, name, art, kbez] {
        feldHinzufuegen(name->text(), art->currentText(), kbez->text());
        name->clear();
        kbez->clear();
    });
    // currentRow() is -1 when no row is selected; feldEntfernen() does nothing in that case.
    connect(weg, &QPushButton::clicked, this, [this] { feldEntfernen(felder->currentRow()); });
    felderAufbauen();
    return seite;
}

// Rebuilds the visible list from the session's cursor, including additions that are not saved yet.
// Rows that are no longer visible, such as removed ones, are skipped, so list rows and cursor rows
// can have different numbers.
void EigenschaftenForm::felderAufbauen() {
    db::Cursor& c = *session().cursor(kFelder);
    felder->setRowCount(0);
    for (int i = 0; i < c.rowCount(); ++i) {
        if (!c.isVisible(i))
            continue;
        const int r = felder->rowCount();
        felder->insertRow(r);
        felder->setItem(r, 0, new QTableWidgetItem(c.value(i, c.fieldIndex(n(AF::afe_cname))).toString().trimmed()));
        felder->setItem(r, 1, new QTableWidgetItem(c.value(i, c.fieldIndex(n(AF::afe_ctyp))).toString().trimmed()));
        felder->setItem(r, 2, new QTableWidgetItem(c.value(i, c.fieldIndex(n(AF::afe_ckbez))).toString().trimmed()));
        // Keeps the cursor row with the list row. If cursor row 1 of rows 0, 1 and 2 is hidden,
        // list row 1 stands for cursor row 2, and feldEntfernen() reads that 2 here.
        felder->item(r, 0)->setData(Qt::UserRole, i);
    }
}

// Appends a definition to the session; the database sees it when the form is saved. A blank name
// or short name is ignored without a message.
void EigenschaftenForm::feldHinzufuegen(const QString& name, const QString& typ, const QString& kbez) {
    if (name.trimmed().isEmpty() || kbez.trimmed().isEmpty())
        return;
    db::Cursor& c = *session().cursor(kFelder);
    // The new field goes to the end: orders 1, 2 and 5 give 6, and an empty list gives 1. Rows
    // marked as deleted count as well, because this loop does not skip them. The maximum is taken
    // before the new row is added.
    int order = 0;
    for (int i = 0; i < c.rowCount(); ++i)
        order = std::max(order, int(c.value(i, c.fieldIndex(n(AF::afe_norder))).toInt()));
    frame::neuer_datensatz(session(), kFelder, n(AF::afe_nid));
    c.setValue(n(AF::afe_cname), db::Value(name.trimmed()));
    c.setValue(n(AF::afe_ctyp), db::Value(typ));
    c.setValue(n(AF::afe_ckbez), db::Value(kbez.trimmed()));
    c.setValue(n(AF::afe_norder), db::Value(order + 1));
    c.setValue(n(AF::afe_nkatid), db::Value(folderId_));
    // Tells afterSave() to bring the folder's field table into line with the changed definitions.
    lfeldchanged = true;
    setLchangedreally(true);
    felderAufbauen();
}

void EigenschaftenForm::feldEntfernen(int zeile) {
    if (zeile < 0 || zeile >= felder->rowCount())
        return;
    db::Cursor& c = *session().cursor(kFelder);
    // markDeleted() acts on the current row, so the cursor must first go to the row remembered in
    // the list item. The row is only marked in the session; the list is then rebuilt, which also
    // renews the remembered row numbers.
    c.go(felder->item(zeile, 0)->data(Qt::UserRole).toInt());
    c.markDeleted();
    lfeldchanged = true;
    setLchangedreally(true);
    felderAufbauen();
}

namespace {
const QString kKugeln = QStringLiteral("Kugeln");
// Builds the setting name from number, type and property: kugelKey(2, 13, "sichtbar") gives
// "x2_13_sichtbar". Reading and writing both go through it, so a change here would lose touch with
// settings already stored.
QString kugelKey(int n, int typ, const char* was) { return QStringLiteral("x%1_%2_%3").arg(n).arg(typ).arg(QString::fromUtf8(was)); }
}  // namespace

QWidget* EigenschaftenForm::kugelnSeite() {
    // Only orders offer the "In Position anzeigen" column; for purchase orders k.position is not
    // created.
    const bool positionen = knoten_.tabelle.trimmed().compare(QLatin1String("auftrag"), Qt::CaseInsensitive) == 0;
    auto* seite = new QWidget(this);
    auto* g = new QGridLayout(seite);
    int spalte = 0;
    for (const char* k : {"Kugel", "Kurzbz.", "Langbezeichnung", "sichtbar"})
        g->addWidget(new QLabel(QString::fromUtf8(k), seite), 0, spalte++);
    if (positionen)
        g->addWidget(new QLabel(QStringLiteral("In Position anzeigen"), seite), 0, spalte);
    for (int i = 1; i <= 6; ++i) {
        Kugel k;
        g->addWidget(new QLabel(QStringLiteral("freie Kugel %1").arg(i), seite), i, 0);
        k.kurz = new QLineEdit(frame::getglobsetting(kugelKey(i, typ_, "kurzbezeichnung"), {}, kKugeln), seite);
        k.lang = new QLineEdit(frame::getglobsetting(kugelKey(i, typ_, "langbezeichnung"), {}, kKugeln), seite);
        k.sichtbar = new QCheckBox(seite);
        // Ticked when the stored text contains a capital T, so an empty text counts as not ticked.
        // kugelnSchreiben() writes "T" or "F" to match.
        k.sichtbar->setChecked(frame::getglobsetting(kugelKey(i, typ_, "sichtbar"), {}, kKugeln).contains(QLatin1Char('T')));
        g->addWidget(k.kurz, i, 1);
        g->addWidget(k.lang, i, 2);
        g->addWidget(k.sichtbar, i, 3);
        if (positionen) {
            k.position = new QCheckBox(seite);
            k.position->setChecked(frame::getglobsetting(kugelKey(i, typ_, "position"), {}, kKugeln).contains(QLatin1Char('T')));
            g->addWidget(k.position, i, 4);
        }
        // Entry i of the vector belongs to number i + 1, which is how kugelnSchreiben() finds the
        // setting names again.
        kugeln.push_back(k);
    }
    g->setRowStretch(7, 1);
    return seite;
}

// Writes the settings from the controls without going through the session. If the Kugeln tab was
// not built, the vector is empty and nothing is written, so afterSave() can call this for any
// node.
void EigenschaftenForm::kugelnSchreiben() {
    // Accepts a null box and returns "F" for it, which covers the position box that exists only
    // for orders.
    const auto tf = [](const QCheckBox* c) { return c && c->isChecked() ? QStringLiteral("T") : QStringLiteral("F"); };
    for (std::size_t i = 0; i < kugeln.size(); ++i) {
        const int n = int(i) + 1;
        frame::saveglobsetting(kugelKey(n, typ_, "kurzbezeichnung"), kugeln[i].kurz->text(), kKugeln);
        frame::saveglobsetting(kugelKey(n, typ_, "langbezeichnung"), kugeln[i].lang->text(), kKugeln);
        frame::saveglobsetting(kugelKey(n, typ_, "sichtbar"), tf(kugeln[i].sichtbar), kKugeln);
        frame::saveglobsetting(kugelKey(n, typ_, "position"), tf(kugeln[i].position), kKugeln);
    }
}

// Finds the live number range row of this key and leaves the cursor on it, so callers can read,
// change or delete the current row directly. Rows marked as deleted are skipped, which makes a
// range the user has just switched off count as absent. Returns null when there is no such row or
// the cursor was never opened.
db::Cursor* EigenschaftenForm::bereichZeile() {
    db::Cursor* c = session().cursor(kNummern);
    if (!c)
        return nullptr;
    for (int i = 0; i < c->rowCount(); ++i) {
        c->go(i);
        if (!c->isDeleted() && c->value(n(N::num_ckey)).toString().trimmed() == key_)
            return c;
    }
    return nullptr;
}

// Shows the state of the range row: with a row the fields are filled and enabled, without one they
// are blank and disabled and "eigene Nummerierung" is not ticked.
void EigenschaftenForm::bereichAnzeigen() {
    db::Cursor* c = bereichZeile();
    eigene->setChecked(c != nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{maske, von, bis, ruecksetzen})
        w->setEnabled(c != nullptr);
    if (maske2)
        maske2->setEnabled(c != nullptr);
    maske->setText(c ? c->value(n(N::num_cmaske)).toString() : QString());
    von->setText(c ? QString::number(c->value(n(N::num_nvon)).toInt()) : QString());
    bis->setText(c ? QString::number(c->value(n(N::num_nbis)).toInt()) : QString());
    // Turns the stored rule into a list index: 3 selects index 2, "jährlich". Without a range, -1
    // leaves the box with no selection.
    ruecksetzen->setCurrentIndex(c ? int(c->value(n(N::num_ntyp)).toInt()) - 1 : -1);
    if (maske2)
        maske2->setText(c ? c->value(n(N::num_cmaske2)).toString() : QString());
    zaehlerZeigen();
}

// Copies all range fields on each edit, whichever one changed. An empty "von" or "bis" is written
// as 0, because toLongLong() yields 0 for text that is no number. Whether the values make sense is
// checked only in beforeSave(), so half-typed input is accepted here.
void EigenschaftenForm::bereichSchreiben() {
    db::Cursor* c = bereichZeile();
    if (!c)
        return;
    c->setValue(n(N::num_cmaske), db::Value(maske->text()));
    c->setValue(n(N::num_nvon), db::Value(von->text().toLongLong()));
    c->setValue(n(N::num_nbis), db::Value(bis->text().toLongLong()));
    c->setValue(n(N::num_ntyp), db::Value(ruecksetzen->currentIndex() + 1));
    if (maske2)
        c->setValue(n(N::num_cmaske2), db::Value(maske2->text()));
    setLchangedreally(true);
}

// Adds a range row with the defaults of Nummernbereich when ticked, and marks the row as deleted
// when unticked. Unticking and ticking again in one sitting adds a fresh row with default values,
// since bereichZeile() no longer finds the deleted one.
void EigenschaftenForm::eigeneNummerierung(bool an) {
    db::Cursor* c = bereichZeile();
    if (an && !c) {
        frame::neuer_datensatz(session(), kNummern, n(N::num_nid));
        db::Cursor& neu = *session().cursor(kNummern);
        const Nummernbereich standard;
        neu.setValue(n(N::num_ckey), db::Value(key_));
        neu.setValue(n(N::num_ntyp), db::Value(standard.typ));
        neu.setValue(n(N::num_nvon), db::Value(standard.von));
        neu.setValue(n(N::num_nbis), db::Value(standard.bis));
        neu.setValue(n(N::num_cmaske), db::Value(standard.maske));
    } else if (!an && c) {
        c->markDeleted();
    }
    setLchangedreally(true);
    bereichAnzeigen();
}

void EigenschaftenForm::zaehlerZeigen() {
    db::Cursor* c = bereichZeile();
    // The key follows from the node, the rule and the chosen date; with no range of its own the
    // node passes no rule. It is kept in a member so that beforeSave() writes exactly the counter
    // that is on display.
    zaehlerKey_ = zaehlerSchluessel(key_, c ? std::optional<int>(int(c->value(n(N::num_ntyp)).toInt())) : std::nullopt, datum->date());
    const std::optional<qint64> wert = zaehlerLesen(session().database(), zaehlerKey_);
    zaehler->setText(wert ? QString::number(*wert) : QString());
    // Each redisplay locks the field again, so a number typed in for one date is dropped when
    // another date is chosen and cannot end up in that date's counter.
    zaehler->setReadOnly(true);
    // If no counter exists for this key there is nothing to show or change, so the label, field
    // and button disappear together.
    for (QWidget* w : std::initializer_list<QWidget*>{zaehler, zaehlerLabel, aendern})
        w->setVisible(wert.has_value());
}

// Checks the filter and number range, then writes the counter and the rights. Each failure shows a
// message, except a declined overwrite, and returns false. The checks on what the user typed come
// first, so a faulty filter or range ends the method before anything is written.
bool EigenschaftenForm::beforeSave() {
    // The control exists only if the general page was built; the same holds below for eigene and
    // the number range page.
    if (filter) {
        // The check reads the cursor field, not the control, so the editor has to confirm its text
        // first.
        filter->confirm();
        const QString bedingung = session().cursor(kKat)->value(n(K::kat_cfilter)).toString().trimmed();
        if (!bedingung.isEmpty()) {
            try {
                // Compiled only to provoke the error for a malformed condition; the result is
                // discarded and nothing is evaluated here. An empty filter is allowed and skips
                // this.
                expr::Expression::compile(bedingung);
            } catch (const expr::ExprError& e) {
                frame::basemsgbox(QStringLiteral("Die Filterbedingung \"%1\" ist fehlerhaft: %2").arg(bedingung, e.text()),
                                  frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Eigenschaften"));
                return false;
            }
        }
    }
    if (eigene) {
        // The range is checked from the session row. After the user has switched it off there is
        // no row, and the check is skipped.
        if (db::Cursor* c = bereichZeile()) {
            Nummernbereich b;
            b.maske = c->value(n(N::num_cmaske)).toString();
            b.maske2 = c->value(n(N::num_cmaske2)).toString();
            b.von = c->value(n(N::num_nvon)).toInt();
            b.bis = c->value(n(N::num_nbis)).toInt();
            b.typ = int(c->value(n(N::num_ntyp)).toInt());
            if (const QString fehler = bereichPruefen(b); !fehler.isEmpty()) {
                frame::basemsgbox(fehler, frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Nummernbereich"));
                return false;
            }
        }
        // An editable field means "Ändern" was pressed, even if the number is still the same.
        // After a successful write it is locked again, so another save does not write the counter
        // a second time.
        if (!zaehler->isReadOnly()) {
            if (const QString fehler = zaehlerAendern(session().database(), zaehlerKey_, zaehler->text().toLongLong()); !fehler.isEmpty()) {
                frame::basemsgbox(fehler, frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Nummernbereich"));
                return false;
            }
            zaehler->setReadOnly(true);
        }
    }
    if (rechte_->geaendert()) {
        bool vererben = false;
        // Asked only when the node has children and the rights were changed. "Nein" is the default
        // button because passing rights on replaces those of the folders below.
        if (knoten_.hatKinder)
            vererben = frame::basemsgbox(QStringLiteral("Möchten Sie die Berechtigungen an untergeordnete Objekte vererben?\n"
                                                        "Bei 'Ja' werden die bisherigen Rechte bei den untergeordneten \n"
                                                        "Ordnern gelöscht und die Rechte dieses Ordners vererbt !!\n\n"
                                                        "Bitte beantworten Sie diese Frage nur mit 'Ja', wenn Sie sicher sind, dass Sie die "
                                                        "Berechtigungen vererben möchten !!\n"
                                                        "Bei 'Nein' wird der aktuelle Ordner gespeichert ,aber es werden keine Änderungen an "
                                                        "den untergordneten Ordnern vorgenommen!!"),
                                         frame::ButtonsYesNo | frame::IconQuestion | frame::DefaultButton2, QStringLiteral("Vererben")) ==
                       frame::ResultYes;
        const int user = frame::appContext().user.nuserlogin;
        // The first attempt passes false for overwriting. If it reports a conflict, the user
        // decides: "Ja" repeats the call with true, anything else ends with false. The r.ok test
        // below then covers whichever attempt came last.
        RechteSpeichern r = rechte_->speichern(vererben, false, user);
        if (!r.konflikt.isEmpty()) {
            if (frame::basemsgbox(r.konflikt + QStringLiteral("\n\nMöchten Sie diese Änderungen mit Ihren Berechtigungen überschreiben?"),
                                  frame::ButtonsYesNo | frame::IconExclamation | frame::DefaultButton2,
                                  QStringLiteral("Berechtigungen")) != frame::ResultYes)
                return false;
            r = rechte_->speichern(vererben, true, user);
        }
        if (!r.ok) {
            frame::basemsgbox(r.fehler, frame::ButtonsOk | frame::IconStop, QStringLiteral("Berechtigungen"));
            return false;
        }
    }
    return true;
}

// Follow-up work for a completed save. Errors here are reported but stop neither the remaining
// steps nor the refresh requests at the end.
void EigenschaftenForm::afterSave() {
    kugelnSchreiben();
    db::Database& database = session().database();
    // feldtabelleAufbauen() is given the database and the folder id, not the session's cursor, so
    // it belongs after the save, when the definitions are in the database. The same goes for
    // definitionenVererben() below.
    if (lfeldchanged)
        if (const QString fehler = feldtabelleAufbauen(database, folderId_); !fehler.isEmpty())
            frame::basemsgbox(fehler, frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Eigenschaften"));
    if (lvorgabenchange &&
        frame::basemsgbox(QStringLiteral("Möchten Sie die Vorgaben an untergeordnete Objekte vererben?\n"
                                         "Bei 'Ja' werden die bisherigen Vorgaben bei den untergeordneten \n"
                                         "Ordnern gelöscht und die Vorgaben dieses Ordners vererbt !!"),
                          frame::ButtonsYesNo | frame::IconQuestion | frame::DefaultButton2, QStringLiteral("Vererben")) == frame::ResultYes)
        if (const QString fehler = definitionenVererben(database, folderId_, key_, frame::appContext().user.nuserlogin); !fehler.isEmpty())
            frame::basemsgbox(fehler, frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Vererben"));
    // Requests refreshes through the shared application context, tree included, because the
    // folder's name, position, filter or rights may have changed.
    frame::RefreshRequests& r = frame::appContext().refresh;
    r.laktualisieren = true;
    r.lbaumaktualisieren = true;
    r.labfrageneu = true;
}

}  // namespace mivo::masters::properties::forms
