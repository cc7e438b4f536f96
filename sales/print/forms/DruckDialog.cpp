/*
 * Takes a print request from the call to the print run. oeffnen() fills the state from the call,
 * the caller's cursors and the settings, loads the list, and either finishes at once or leaves the
 * dialog ready to be shown. A choice in the list goes through auswahlGeaendert(), which sets the
 * options that fit the entry. The preview, print and file buttons end in ausgabe(), which copies
 * the widgets into stand_, calls drucken() and closes the dialog if stand_.geschlossen is set. The
 * printer source, its cached answer and the registered actions are static and shared by all
 * dialogs.
 */
#include "sales/print/forms/DruckDialog.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "frame/menu/PopupMenus.h"
#include "frame/nav/Subsystems.h"
#include "output/Services.h"
#include "sales/print/DruckbefehlText.h"
#include "sales/print/DrucklaufDaten.h"
#include "sales/print/forms/AusdruckSortieren.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <set>

namespace mivo::sales::print {

namespace {

namespace F = mivo::fields;
QString t(const char* text) { return QString::fromUtf8(text); }

// This and the following accessors hold their value in a local static, which is created on first
// use. A setter can therefore run during the static initialisation of another file.
std::function<QStringList()>& druckerquelle() {
    static std::function<QStringList()> q = [] { return QPrinterInfo::availablePrinterNames(); };
    return q;
}
// No value means the printers were not asked for yet; an empty list means they were and none was
// found.
std::optional<QStringList>& druckerCache() {
    static std::optional<QStringList> cache;
    return cache;
}
std::function<void(DruckDialog&)>& mailAktion() {
    static std::function<void(DruckDialog&)> a;
    return a;
}
std::function<void(DruckDialog&)>& faxAktion() {
    static std::function<void(DruckDialog&)> a;
    return a;
}
std::function<void(int)>& eigeneReports() {
    static std::function<void(int)> e;
    return e;
}

bool in(int typ, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), typ) != list.end(); }
QString glob(const char* key, const char* fallback = "0") { return frame::getglobsetting(t(key), t(fallback)); }
const QString kKeinDrucker = QStringLiteral("Bitte prüfen Sie, ob die Drucker richtig eingerichtet sind");

}  // namespace

// Dropping the cache makes the next drucker() call ask the new source. A dialog that is already
// open keeps the copy in its drucker_.
void DruckDialog::setDruckerquelle(std::function<QStringList()> quelle) {
    druckerquelle() = std::move(quelle);
    druckerCache().reset();
}
// An unset source counts as no printers, and that empty answer is cached like any other.
QStringList DruckDialog::drucker() {
    if (!druckerCache())
        druckerCache() = druckerquelle() ? druckerquelle()() : QStringList();
    return *druckerCache();
}
void DruckDialog::setMailAktion(std::function<void(DruckDialog&)> aktion) { mailAktion() = std::move(aktion); }
void DruckDialog::setFaxAktion(std::function<void(DruckDialog&)> aktion) { faxAktion() = std::move(aktion); }
void DruckDialog::setEigeneReports(std::function<void(int)> editor) { eigeneReports() = std::move(editor); }

namespace {
// The entries are lambdas, so each reports whether its action is set at the moment of the query,
// not at start-up. The names match those the buttons pass to nichtVerfuegbar().
const hooks::Declaration kHooks("sales::print::DruckDialog",
                                {{"mailAktion", [] { return static_cast<bool>(mailAktion()); }},
                                 {"faxAktion", [] { return static_cast<bool>(faxAktion()); }},
                                 {"eigeneReports", [] { return static_cast<bool>(eigeneReports()); }}});
}  // namespace

// Builds the widgets only. The list, kontext_ and most of stand_ are filled by oeffnen(), which
// has to run before the dialog is shown.
DruckDialog::DruckDialog(db::DataSession& session, DruckAufruf aufruf, ListenQuelle quelle, QWidget* parent)
    : QDialog(parent), session_(session), aufruf_(std::move(aufruf)), quelle_(std::move(quelle)) {
    setWindowTitle(t("Druck auswählen"));
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    aufbauen();
}

void DruckDialog::aufbauen() {
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(t("Drucken"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    kopf->setFont(f);
    haupt->addWidget(kopf);
    auto* mitte = new QHBoxLayout;
    haupt->addLayout(mitte);

    auto* links = new QVBoxLayout;
    liste_ = new QListWidget;
    liste_->setObjectName(t("baselist1"));
    liste_->setMinimumSize(320, 260);
    links->addWidget(liste_);
    // The administrator sets the rights of a print definition from here.
    if (frame::appContext().user.nuserlogin == 1) {
        liste_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(liste_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            // Over empty space the row is -1. An entry with nid 0 gets no menu, because the rights
            // key below is built from nid.
            const int row = liste_->indexAt(at).row();
            if (row < 0 || row >= int(eintraege_.size()) || eintraege_[std::size_t(row)].nid == 0)
                return;
            QMenu menu(this);
            for (const frame::PopupEntry& e : frame::popupDefinition(t("nodemenu4"), 0).entries)
                menu.addAction(e.text)->setData(e.number);
            QAction* gewaehlt = menu.exec(liste_->viewport()->mapToGlobal(at));
            if (!gewaehlt || gewaehlt->data().toInt() != 1)
                return;
            // The key joins a prefix and the definition's number: nid 57 gives "dr_57".
            QVariantMap antwort;
            nav::runSubsystem(t("eigenschaften"),
                              {{t("id"), -2}, {t("key"), t("dr_%1").arg(eintraege_[std::size_t(row)].nid)}, {t("typ"), -2}}, antwort);
        });
    }
    optionen_ = new QGroupBox;
    optionen_->setObjectName(t("baseoptgrp1"));
    auto* og = new QVBoxLayout(optionen_);
    alle_ = new QRadioButton(t("Alle Datensätze"));
    ausgewaehlte_ = new QRadioButton(t("nur ausgewählte Datensätze"));
    og->addWidget(alle_);
    og->addWidget(ausgewaehlte_);
    alle_->setChecked(true);
    links->addWidget(optionen_);
    auto* schalter = new QGridLayout;
    wiedervorlage_ = new QCheckBox(t("Wiedervorlage"));
    kopfFuss_ = new QCheckBox(t("Kopf u. Fuß drucken"));
    mitPreis_ = new QCheckBox(t("mit Preis"));
    mitSkizze_ = new QCheckBox(t("Mit Skizze"));
    unterpos_ = new QCheckBox(t("Interne Positionen drucken"));
    verstecken_ = new QCheckBox(t("Verstecken"));
    schalter->addWidget(kopfFuss_, 0, 0);
    schalter->addWidget(unterpos_, 0, 1);
    schalter->addWidget(mitPreis_, 1, 0);
    schalter->addWidget(mitSkizze_, 1, 1);
    schalter->addWidget(wiedervorlage_, 2, 0);
    schalter->addWidget(verstecken_, 2, 1);
    links->addLayout(schalter);
    auto* vermerk = new QHBoxLayout;
    vermerk->addWidget(new QLabel(t("Vermerk auf Ausdruck:")));
    lmail_ = new QCheckBox(t("per Email"));
    lfax_ = new QCheckBox(t("per Fax"));
    vermerk->addWidget(lmail_);
    vermerk->addWidget(lfax_);
    vermerk->addStretch();
    links->addLayout(vermerk);
    auto* anzahl = new QHBoxLayout;
    anzahl->addWidget(new QLabel(t("Anzahl Exemplare")));
    exemplare_ = new QLineEdit;
    exemplare_->setObjectName(t("Basetextbox1"));
    exemplare_->setToolTip(t("Anzahl"));
    exemplare_->setMaximumWidth(60);
    anzahl->addWidget(exemplare_);
    anzahl->addStretch();
    links->addLayout(anzahl);
    hinweis_ = new QLabel;
    hinweis_->setWordWrap(true);
    links->addWidget(hinweis_);
    mitte->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    // Appends to the right column, so the order of the calls below is the order of the buttons on
    // screen.
    auto knopf = [&](const char* text, const char* name) {
        auto* b = new QPushButton(t(text));
        b->setObjectName(t(name));
        b->setMinimumWidth(130);
        rechts->addWidget(b);
        return b;
    };
    vorschau_ = knopf("Vorschau", "vorschau");
    drucken_ = knopf("Drucken", "cmddrucken");
    pdf_ = knopf("PDF", "Basebutton3");
    tiff_ = knopf("Tiff", "Basebutton5");
    rtf_ = knopf("RTF", "Basebutton4");
    mail_ = knopf("per Email ", "mail");
    fax_ = knopf("Faxen", "fax");
    msfax_ = knopf("Microsoft Fax", "Command2");
    rechts->addSpacing(12);
    eigene_ = knopf("Eigene Reports", "Command1");
    sortieren_ = knopf("Ausdrucke sortieren", "Basebutton7");
    umbenennen_ = knopf("", "Basebutton6");
    umbenennen_->setText(t("…"));
    umbenennen_->setToolTip(t("Umbenennen"));
    rechts->addStretch();
    abbrechen_ = knopf("Abbrechen", "Basebutton2");
    mitte->addLayout(rechts);

    connect(liste_, &QListWidget::currentRowChanged, this, [this](int) { auswahlGeaendert(); });
    connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { ausgabe(0); });
    connect(vorschau_, &QPushButton::clicked, this, [this] { ausgabe(0); });
    connect(drucken_, &QPushButton::clicked, this, [this] { ausgabe(-3); });
    connect(pdf_, &QPushButton::clicked, this, [this] {
        const Druckeintrag* e = aktuell();
        // Without a chosen entry the name stays empty.
        QString name = e ? befehltext::wort(e->text, 0) : QString();
        // Dots are removed so that the appended ".pdf" is the only extension: "Rg.Neu" would
        // become "RgNeu.pdf".
        name.remove(QLatin1Char('.'));
        const QString datei = QDir(kontext_.print.programFolder.isEmpty() ? frame::appContext().paths.cdefpath
                                                                          : kontext_.print.programFolder)
                                  .filePath(name + t(".pdf"));
        // The setting "druck2" picks between two PDF formats: "1" passes 8, any other value passes
        // 1.
        ausgabe(glob("druck2") == QLatin1String("1") ? 8 : 1, 0, datei);
    });
    connect(tiff_, &QPushButton::clicked, this, [this] { ausgabe(3); });
    connect(rtf_, &QPushButton::clicked, this, [this] { ausgabe(2); });
    connect(mail_, &QPushButton::clicked, this, [this] {
        if (mailAktion())
            mailAktion()(*this);
        else
            frame::nichtVerfuegbar("mailAktion", t("Versand per Email nicht verfügbar"), frame::IconExclamation);
    });
    connect(fax_, &QPushButton::clicked, this, [this] {
        // Must come before ausgabe(), which reads this box into stand_.lfax.
        lfax_->setChecked(true);
        ausgabe(-1, 1);
    });
    connect(msfax_, &QPushButton::clicked, this, [this] {
        if (faxAktion())
            faxAktion()(*this);
        else
            frame::nichtVerfuegbar("faxAktion", t("Microsoft Fax nicht verfügbar"), frame::IconExclamation);
    });
    connect(eigene_, &QPushButton::clicked, this, [this] {
        if (eigeneReports())
            eigeneReports()(aufruf_.typ);
        else
            frame::nichtVerfuegbar("eigeneReports", t("Eigene Reports nicht verfügbar"), frame::IconExclamation);
        // Closes the dialog in both cases, whether the editor ran or was not available.
        reject();
    });
    // The order is stored outside this dialog, so the list has to be loaded again to show it;
    // after a cancel nothing is reloaded.
    connect(sortieren_, &QPushButton::clicked, this, [this] {
        if (ausdruckSortieren(this, session_, kontext_.nuserlogin, eintraege_))
            listeLaden();
    });
    connect(umbenennen_, &QPushButton::clicked, this, [this] {
        Druckeintrag* e = aktuell();
        if (!e)
            return;
        const std::optional<QString> antwort = frame::inputOrCancel(t("Name"), t("Neue Bezeichnung für ") + e->text, e->text);
        if (!antwort)
            return;
        umbenennen(session_, *e, *antwort);
        // Shows the text the entry holds after the call, not the typed answer.
        liste_->currentItem()->setText(e->text);
    });
    // Bound to clicked, which setChecked() does not emit. Showing the state of another entry in
    // auswahlGeaendert() therefore cannot change that entry.
    connect(verstecken_, &QCheckBox::clicked, this, [this] {
        Druckeintrag* e = aktuell();
        if (!e)
            return;
        verstecken(session_, *e);
        liste_->currentItem()->setText(e->text);
    });
    connect(abbrechen_, &QPushButton::clicked, this, &QDialog::reject);
    connect(exemplare_, &QLineEdit::editingFinished, this, [this] { exemplareVerlassen(); });
    // Bound to toggled, so a change made by code is stored as well; oeffnen() blocks the signal
    // while it loads the value. Type 19 keeps its choice under a key of its own.
    connect(mitPreis_, &QCheckBox::toggled, this, [this](bool on) {
        frame::savesetting(aufruf_.typ == 19 ? t("mitpreis2") : t("mitpreis"), on ? t("1") : t("0"));
    });
    connect(mitSkizze_, &QCheckBox::clicked, this,
            [](bool on) { frame::savesetting(t("mitskizze"), on ? t("1") : t("0")); });
}

// List rows and eintraege_ share the same index. The pointer leads into that vector and is invalid
// once listeLaden() has replaced it; null means no row is current.
Druckeintrag* DruckDialog::aktuell() {
    const int row = liste_->currentRow();
    return row >= 0 && row < int(eintraege_.size()) ? &eintraege_[std::size_t(row)] : nullptr;
}

// Replaces the entries and makes the first row current without running the choice handler.
void DruckDialog::listeLaden() {
    ListenAnfrage anfrage;
    anfrage.nstatus = aufruf_.typ;
    // Types 13 and 14 ask with a second status of 20000, the others repeat their own: 13 gives 13
    // and 20000, 12 gives 12 and 12.
    anfrage.nstatus2 = in(aufruf_.typ, {13, 14}) ? 20000 : aufruf_.typ;
    anfrage.nid = aufruf_.nid;
    anfrage.nart = aufruf_.nart;
    anfrage.nuserlogin = kontext_.nuserlogin;
    // An unset source gives an empty list, which oeffnen() treats as "no definitions".
    eintraege_ = quelle_ ? quelle_(session_, anfrage) : std::vector<Druckeintrag>{};
    // Without the blocker, clearing and refilling the list would run auswahlGeaendert() in the
    // middle of the rebuild.
    const QSignalBlocker block(liste_);
    liste_->clear();
    for (const Druckeintrag& e : eintraege_)
        liste_->addItem(e.text);
    if (!eintraege_.empty())
        liste_->setCurrentRow(0);
}

// The order of the steps matters. The user must be in kontext_ before the list is loaded, since
// the request carries it, and pending edits are saved before anything is printed. The first entry
// is chosen last, because its handler adjusts options whose visibility the earlier steps set.
bool DruckDialog::oeffnen() {
    frame::AppContext& app = frame::appContext();
    kontext_.nuserlogin = app.user.nuserlogin;
    const bool admin = app.user.nuserlogin == 1;
    // 1 the dialog's values; the order of the marked rows from the caller's order text.
    stand_ = {};
    stand_.nstatus = aufruf_.typ;
    stand_.nid = aufruf_.nid;
    stand_.canhang = aufruf_.anhang;
    stand_.cfilename = aufruf_.datei;
    stand_.ldruck = true;
    stand_.griddruck = glob("griddruck") == QLatin1String("1");
    // Parts 0 and 2 count, the middle one is ignored: "nr, tag, DESCENDING" gives "nr DESC", while
    // "nr, tag, ASCENDING" and a plain "nr" both give "nr". With an empty first part corder keeps
    // its default.
    const QStringList teile = aufruf_.order.split(QLatin1Char(','));
    const QString erstes = teile.value(0).trimmed();
    if (!erstes.isEmpty())
        stand_.corder = erstes + (teile.value(2).trimmed().startsWith(QLatin1String("DESC"), Qt::CaseInsensitive) ? t(" DESC") : QString());
    // Pending edits of the caller's documents are saved first, so that the print shows them.
    if (db::Cursor* auftrag = session_.cursor(t("auftrag")); auftrag && auftrag->kind() == db::CursorKind::Table &&
                                                            auftrag->hasPendingChanges())
        session_.commit(*auftrag);
    // 2 price and sketch options.
    const bool einkauf = in(aufruf_.typ, {12, 19, 5012});
    mitPreis_->setVisible(einkauf);
    mitSkizze_->setVisible(einkauf);
    {
        // Setting mitPreis_ would otherwise trigger its toggled handler and write the value just
        // read, or its default, back to the settings.
        const QSignalBlocker b1(mitPreis_), b2(mitSkizze_);
        // The defaults differ: with nothing stored, type 19 starts without prices and the other
        // types with them.
        mitPreis_->setChecked(aufruf_.typ == 19 ? frame::getsetting(t("mitpreis2"), t("0")).toString() == QLatin1String("1")
                                                : frame::getsetting(t("mitpreis"), t("1")).toString() == QLatin1String("1"));
        mitSkizze_->setChecked(frame::getsetting(t("mitskizze"), t("0")).toString() == QLatin1String("1"));
    }
    // 3 the list; without entries the dialog does not open, and says why.
    listeLaden();
    if (eintraege_.empty()) {
        frame::basemsgbox(t("Für diesen Ausdruck sind keine Druckdefinitionen vorhanden."), frame::IconInformation, t("Drucken"));
        return false;
    }
    // 4
    stand_.cmail = aufruf_.mail;
    // These values from the call are a starting point; the address of a single marked row can
    // replace them or fill them in below.
    stand_.cfax = aufruf_.fax;
    // 5 the marked rows of the caller's list.
    db::Cursor* erg = session_.cursor(t("curerg"));
    const bool mitAuswahl = erg && erg->hasField(t("auswahl"));
    optionen_->setVisible(mitAuswahl);
    // Collects row numbers of the caller's cursor. Marked rows that are not visible are left out.
    std::vector<int> markiert;
    if (mitAuswahl)
        for (int r = 0; r < erg->rowCount(); ++r)
            if (erg->isVisible(r) && erg->value(r, erg->fieldIndex(t("auswahl"))).toInt() != 0)
                markiert.push_back(r);
    // With exactly one marked row the recipient is unambiguous; with several, the mail and fax
    // from the call stay as they are.
    if (mitAuswahl && markiert.size() == 1 && in(aufruf_.typ, {10, 11, 12, 13, 14, 51, 66, 19, 5012})) {
        // A field the cursor lacks reads as 0, which the code below treats as "no address".
        auto wert = [&](const char* name) {
            const int f = erg->fieldIndex(t(name));
            return f >= 0 ? erg->value(markiert[0], f).toInt() : qint64(0);
        };
        stand_.nadrid = wert("interne_adrid");
        const qint64 kontakt = wert("interne_adrid2");
        auto lesen = [&](qint64 id, const char* name) -> QString {
            if (!id)
                return {};
            const auto row = sitzungsZeile(session_, t("adresse"), id);
            return row ? feld(*row, 0, t(name)).toDisplay().trimmed() : QString();
        };
        // A contact replaces the mail and fax of the call, even with empty values. The address in
        // interne_adrid then fills what is still empty: a contact with mail but no fax keeps its
        // own mail and gets the fax from there. Without a contact, a value given in the call wins
        // over the address.
        if (kontakt) {
            stand_.cmail = lesen(kontakt, F::adresse::adr_cmail);
            stand_.cfax = lesen(kontakt, F::adresse::adr_cfax);
            stand_.nadrid = kontakt;
        }
        if (stand_.cmail.isEmpty())
            stand_.cmail = lesen(wert("interne_adrid"), F::adresse::adr_cmail);
        if (stand_.cfax.isEmpty())
            stand_.cfax = lesen(wert("interne_adrid"), F::adresse::adr_cfax);
    }
    // 6
    kopfFuss_->setChecked(glob("kopffuss") == QLatin1String("1"));
    // The number is remembered per type, for example under "Copies13", and starts at 1.
    exemplare_->setText(frame::getsetting(QStringLiteral("Copies%1").arg(aufruf_.typ), t("1")).toString());
    // 7 automatic paths of a single record (position prints always show the dialog).
    if (aufruf_.nid != 0 && aufruf_.typ < 10000) {
        if (aufruf_.nprtype == 3) {
            // Both automatic paths return false just as an empty list does; this flag lets the
            // caller tell them apart.
            automatisch_ = true;
            if (mailAktion())
                mailAktion()(*this);
            else
                frame::nichtVerfuegbar("mailAktion", t("Versand per Email nicht verfügbar"), frame::IconExclamation);
            return false;
        }
        if (glob("druckabfrage") == QLatin1String("0")) {
            automatisch_ = true;
            // Runs the choice handler first, because ausgabe() reads the option widgets that it
            // sets.
            waehlen(0);
            ausgabe(aufruf_.nprtype);
            return false;
        }
    }
    // 8 printers: without one only the printer outputs refuse.
    if (!druckerCache()) {
        hinweis_->setText(t("Bitte warten -  Drucker werden gesucht"));
        QApplication::processEvents();
    }
    // druckerDa() tests this copy, so the dialog works with the printers known when it opened.
    drucker_ = drucker();
    hinweis_->clear();
    // 9 fax only through a registered transport.
    fax_->setVisible(output::hasFaxTransport());
    msfax_->setVisible(output::hasFaxTransport());
    // 10
    unterpos_->setVisible(in(aufruf_.typ, {10, 11, 13, 14, 51}));
    // 11 copies stored at the invoice addresses.
    if (aufruf_.typ == 13) {
        // Either the single record of the call or, without one, the marked rows.
        std::vector<qint64> rechnungen;
        if (aufruf_.nid)
            rechnungen.push_back(aufruf_.nid);
        else if (mitAuswahl)
            for (int r : markiert)
                rechnungen.push_back(erg->value(r, erg->fieldIndex(t("interne_id"))).toInt());
        std::vector<int> mengen;
        for (qint64 id : rechnungen) {
            const auto beleg = sitzungsZeile(session_, t("auftrag"), id);
            const qint64 adr = beleg ? feld(*beleg, 0, t(F::auftrag::auf_nadrid)).asDecimal().toInt64().value_or(0) : 0;
            const auto a = adr ? sitzungsZeile(session_, t("adresse"), adr) : std::nullopt;
            // Yields one number per invoice. A missing document, a missing address and an empty
            // field all count as 0, meaning nothing is stored.
            mengen.push_back(a ? int(feld(*a, 0, t(F::adresse::adr_nanzrg)).asDecimal().toInt64().value_or(0)) : 0);
        }
        const bool keine = std::all_of(mengen.begin(), mengen.end(), [](int m) { return m <= 0; });
        // Amounts 2 and 2 fix the number at 2. With 2 and 3, or 2 and 0, there is no common number
        // and lrgmenge_ is set instead. With 0 and 0 the field stays free. An empty list counts as
        // "none" in the line above, since all_of is true for it.
        const bool alleGleich = !mengen.empty() && std::all_of(mengen.begin(), mengen.end(), [&](int m) { return m > 0 && m == mengen[0]; });
        if (!keine && alleGleich) {
            // Setting the text by code does not emit editingFinished, so the number the user saved
            // for this type is not overwritten.
            exemplare_->setText(QString::number(mengen[0]));
            exemplare_->setReadOnly(true);
            exemplare_->setEnabled(false);
            exemplare_->setToolTip(t("Ausdrucksmenge bei Adresse hinterlegt"));
        } else if (!keine && !aufruf_.nid) {
            // Makes exemplareVerlassen() tell the user that the number typed here does not hold
            // for every invoice.
            lrgmenge_ = true;
        }
    }
    eigene_->setVisible(admin);
    umbenennen_->setVisible(admin);
    verstecken_->setVisible(admin);
    sortieren_->setVisible(frame::gettestsetting(t("Druckreihenfolge bei den Ausdrucken")) == QLatin1String("0"));
    // 12
    waehlen(0);
    return true;
}

// The blocker and the direct call together run the handler exactly once, even if the row was
// already current and no signal would come. A row out of range leaves the selection as it is, but
// the handler still runs.
void DruckDialog::waehlen(int row) {
    if (row >= 0 && row < liste_->count()) {
        const QSignalBlocker block(liste_);
        liste_->setCurrentRow(row);
    }
    auswahlGeaendert();
}

// Adjusts buttons and options to the current entry. It also resets what the previous entry had
// set, so each branch has to state its full result.
void DruckDialog::auswahlGeaendert() {
    const Druckeintrag* e = aktuell();
    if (!e)
        return;
    // An entry counts as a report if its command contains "report" or it names one in crep. Others
    // offer no PDF, Tiff or print button, and the preview button reads "Weiter".
    const bool report = befehltext::hat(e->befehl, "report") || !e->crep.trimmed().isEmpty();
    pdf_->setEnabled(report);
    tiff_->setEnabled(report);
    drucken_->setVisible(report);
    vorschau_->setText(report ? t("Vorschau") : t("Weiter"));
    wiedervorlage_->setVisible(false);
    wiedervorlage_->setChecked(false);
    optionen_->setEnabled(true);
    const bool mitAuswahl = [&] {
        db::Cursor* erg = session_.cursor(t("curerg"));
        return erg && erg->hasField(t("auswahl"));
    }();
    // The order of the tests decides: a command that contains both "akt_cfilter" and "m.nid" is
    // treated as a filter and covers all records.
    if (befehltext::hat(e->befehl, "akt_cfilter")) {
        optionen_->setVisible(false);
        alle_->setChecked(true);
    } else if (befehltext::hat(e->befehl, "m.nid") || befehltext::hat(e->parameter, "m.nid")) {
        // An entry that works on a single record id is fixed to the marked rows: the group is
        // shown, if the caller's list has marks, but cannot be changed.
        optionen_->setVisible(mitAuswahl);
        optionen_->setEnabled(false);
        ausgewaehlte_->setChecked(true);
        wiedervorlage_->setVisible(in(aufruf_.typ, {9, 10, 13, 51, 66}));
    } else if (!befehltext::hat(e->befehl, "report")) {
        optionen_->setVisible(false);
        alle_->setChecked(true);
    } else {
        optionen_->setVisible(mitAuswahl);
        alle_->setChecked(true);
    }
    if (in(aufruf_.typ, {12, 19, 5012})) {
        mitPreis_->setVisible(e->status2 == 1);
        mitSkizze_->setVisible(e->status2 == 1);
    }
    // isVisible() is false for as long as the dialog itself is not shown, as during oeffnen(). The
    // test of the user covers that first call.
    if (verstecken_->isVisible() || frame::appContext().user.nuserlogin == 1) {
        const QSignalBlocker block(verstecken_);
        // The hidden state is read from the prefix of the entry's text.
        verstecken_->setChecked(e->text.startsWith(t("(Verstecken)")));
    }
}

QString DruckDialog::vorschauText() const { return vorschau_->text(); }

// Stores the text as typed, without checking that it is a number; ausgabe() does the conversion.
void DruckDialog::exemplareVerlassen() {
    frame::savesetting(QStringLiteral("Copies%1").arg(aufruf_.typ), exemplare_->text().trimmed());
    if (lrgmenge_)
        frame::basemsgbox(t("Bei mindestens einer Rechnungsadresse wurde eine Rechnungsmenge hinterlegt. Bei diesen "
                            "Rechnungen wird die in der Adresse hinterlegte Anzahl gedruck"),
                          frame::IconInformation);
}

bool DruckDialog::druckerDa() {
    if (!drucker_.isEmpty())
        return true;
    frame::basemsgbox(kKeinDrucker, frame::IconStop, t("Fehler"));
    return false;
}

// Takes effect with the next ausgabe(), which reads both boxes, so it has to be called before it.
void DruckDialog::vermerk(bool mail, bool fax) {
    lmail_->setChecked(mail);
    lfax_->setChecked(fax);
}

// Refreshes stand_ from the widgets on each call, so a later output sees changes made after an
// earlier one. A missing printer ends the call before stand_ is touched.
bool DruckDialog::ausgabe(int nformat, int noutput, const QString& datei, bool lemail, qint64 nadrid, QString* dateiOut) {
    // Only the outputs that need a printer refuse without one.
    if ((nformat == -2 || nformat == -3 || nformat == -1) && !druckerDa())
        return false;
    const Druckeintrag* e = aktuell();
    // A copy, so the state does not point into eintraege_, which a reload replaces.
    stand_.gewaehlt = e ? std::optional<Druckeintrag>(*e) : std::nullopt;
    // 0 means no choice was offered, 1 all records, 2 the marked ones. isVisibleTo() also works
    // while the dialog is not shown, as on the automatic path, where isVisible() would always give
    // 0.
    stand_.auswahl = optionen_->isVisibleTo(this) ? (ausgewaehlte_->isChecked() ? 2 : 1) : 0;
    // Text that is not a number converts to 0 and is raised to 1, as are an empty field and "-2";
    // "3" stays 3.
    stand_.exemplare = std::max(1, exemplare_->text().trimmed().toInt());
    stand_.kopfFuss = kopfFuss_->isChecked();
    stand_.lmail = lmail_->isChecked();
    stand_.lfax = lfax_->isChecked();
    stand_.lpreis = mitPreis_->isChecked();
    stand_.lSkizze = mitSkizze_->isChecked();
    stand_.unterpos = unterpos_->isChecked();
    stand_.wiedervorlage = wiedervorlage_->isChecked();
    // Cleared before each run, so that a value left from an earlier output cannot close the
    // dialog.
    stand_.geschlossen = false;
    QString file = datei;
    bool ok = false;
    try {
        // file carries the requested name in and the produced files out. If the run throws,
        // *dateiOut keeps its old value.
        ok = drucken(session_, stand_, kontext_, nformat, noutput, &file, lemail, nadrid);
        if (dateiOut)
            *dateiOut = file;
    } catch (...) {
        // A failed read or write of the run ends the print with the reason; the dialog stays.
        frame::reportError(QStringLiteral("Der Druck konnte nicht ausgeführt werden."), std::current_exception(),
                           QStringLiteral("ausdruck"));
        return false;
    }
    // Closing depends on this flag alone, so the dialog can close although the method returns
    // false; true needs both a successful run and the flag.
    if (stand_.geschlossen)
        accept();
    return ok && stand_.geschlossen;
}

}  // namespace mivo::sales::print
