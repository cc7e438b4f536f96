/*
 * Shows one leasing document as a tabbed window and runs its commands, saving and closing. The
 * constructor opens the document, builds the widgets and fills them; activation has no effect
 * until that has succeeded. Most tabs get their page on first use and work on the document's
 * session, so their edits wait in the same buffers for one commit. Buttons below the tabs and on
 * the data page end in `befehl`, which brings row, bindings, marks and worker list up to date
 * afterwards. Read-only is the form's `lreadonly()` or the document's own flag, and the two have
 * to be tested together.
 */
#include "sales/leasing/forms/AuftragAuelForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/errors/UserError.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/Druckbefehle.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/BelegNotizenSeite.h"
#include "sales/documents/forms/BelegOrdnerSeite.h"
#include "sales/leasing/Leihbeleg.h"
#include "sales/leasing/Leihscan.h"
#include "sales/leasing/Leihspeichern.h"
#include "sales/leasing/forms/LeihDatenseite.h"
#include "sales/leasing/forms/LeihHinweisFenster.h"
#include "sales/outside/forms/DokumentePanel.h"
#include "sales/outside/forms/OrdnerPanel.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/Binder.h"
#include "ui/base/KatTreeView.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::sales::leasing::forms {

using frame::geschuetzt;

namespace A = mivo::fields::auftrag;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// The captions are also keys: tabs, created pages and commands are found by their text, so a
// renamed tab has to be renamed in every comparison.
const QString kDaten = QStringLiteral("Daten");
const QString kKategorien = QStringLiteral("Kategorien");
const QString kOrdner = QStringLiteral("Ordner");

// The tabs in order and the page container each shows (none: built with the form).
const std::vector<std::pair<QString, QString>>& tabs() {
    static const std::vector<std::pair<QString, QString>> t = {
        {kDaten, {}},
        {kKategorien, {}},
        {QStringLiteral("Texte"), QStringLiteral("texte")},
        {QStringLiteral("Konditionen"), QStringLiteral("konditionen")},
        {QStringLiteral("Notizen"), QStringLiteral("notizen")},
        {QStringLiteral("Aktivitäten"), QStringLiteral("aktivitaeten")},
        {QStringLiteral("Dokumente"), QStringLiteral("dokumente")},
        {kOrdner, {}},
    };
    return t;
}

ui::FormSetup inSitzung(ui::FormSetup setup, SalesDocument& doc) {
    return ui::inSitzung(std::move(setup), doc.session(), doc.database(), QStringLiteral("auftrag_aül"));
}
}  // namespace

// The document is created before the delegation because the base class is already initialised with
// a setup that points to the document's session.
AuftragAuelForm::AuftragAuelForm(const ui::FormSetup& setup, db::Database& database, const BelegAufruf& aufruf, QWidget* parent)
    : AuftragAuelForm(setup, std::make_unique<SalesDocument>(database), aufruf, parent) {}

// The form shares the document's session, so that OK's one commit holds every tab's edits.
AuftragAuelForm::AuftragAuelForm(const ui::FormSetup& setup, std::unique_ptr<SalesDocument> doc, const BelegAufruf& aufruf,
                                 QWidget* parent)
    : StandardForm2(inSitzung(setup, *doc), parent), doc_(std::move(doc)) {
    setObjectName(QStringLiteral("auftrag_aül"));
    // An id of 0 or below means a new document. The flag keeps this answer after the first save,
    // when the document's own mark has been reset.
    neu_ = aufruf.nid <= 0;
    kontext_ = std::make_unique<sales::forms::BelegSeitenKontext>(sales::forms::BelegSeitenKontext{*this, *doc_});
    BelegOeffnung o = BelegOeffnung::Fehlgeschlagen;
    try {
        // This callback is the record lock used by the opener. The main cursor has to be set
        // before `init`, and `lreadonly()` is read after it because `init` settles that state.
        // `initialisiert_` records that the callback ran, so `init` is not called a second time
        // below.
        o = leihOeffnen(*doc_, aufruf, [this](SalesDocument&) {
            setMainCursor(QString::fromLatin1(SalesDocument::kAuftrag));
            SperrAntwort a;
            initialisiert_ = true;
            a.offen = init(false);
            a.lesend = lreadonly();
            return a;
        });
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Nicht möglich"));
    }
    // Any other outcome leaves the window without tabs and skips `anzeigen`, the step that reports
    // a successful opening.
    if (o != BelegOeffnung::Offen)
        return;
    if (!initialisiert_) {
        // Read-only from the opener or by the document's state: nothing is locked.
        setMainCursor(QString::fromLatin1(SalesDocument::kAuftrag));
        init(true);
    }
    aufbauen();
    geoeffnet_ = anzeigen();
}

// The destructor body runs before the members are destroyed, so the notes window is closed while
// the document it shows still exists.
AuftragAuelForm::~AuftragAuelForm() { setSubform(nullptr); }

// The callbacks capture this form, so the returned object must not outlive it; `befehl` builds a
// fresh one for each command.
LeihUmgebung AuftragAuelForm::umgebung() {
    LeihUmgebung u;
    u.speichern = [this] { return speichern(); };
    u.haeltSperre = [this] { return holdsLock(); };
    // Without a lock service or lock dialog both callbacks stay empty, so whoever uses them has to
    // test them first.
    if (setup().locks && setup().lockDialog) {
        u.sperren = [this] { return claimRecord(doc_->auftrag(), doc_->aufnid); };
        u.freigeben = [this] { setup().locks->release(doc_->auftrag().table()->name, doc_->aufnid); };
    }
    u.liste = sales::standardUmgebung().liste;
    return u;
}

bool AuftragAuelForm::speichern() {
    if (lreadonly() || doc_->lreadonly)
        return true;  // nothing of a read-only document is written; the command goes on
    const bool ok = leihSpeichern(*doc_);
    if (ok) {
        lsaved = true;
        binder().refresh();
        // The first save can replace the provisional number, so a new document gets its title
        // again; an empty caption leaves the title as it is.
        if (doc_->caption.isEmpty() || neu_)
            if (const QString c = leihCaption(*doc_); !c.isEmpty())
                setWindowTitle(c);
    }
    return ok;
}

void AuftragAuelForm::aufbauen() {
    // A session of the document's own: the form's binder works on it.
    rahmen_ = new QTabWidget(this);
    rahmen_->setObjectName(QStringLiteral("Basepageframe1"));
    daten_ = new LeihDatenseite(*kontext_, rahmen_);
    kategorien_ = new ui::KatTreeView(*this, ui::loggedInUserRights(), rahmen_);
    kategorien_->setObjectName(QStringLiteral("kattreeview1"));
    for (const auto& [caption, klasse] : tabs()) {
        // "Daten" and "Kategorien" are complete widgets from the start. The other tabs are empty
        // containers with a layout, into which `seiteAktiviert` puts the page later.
        QWidget* tab = caption == kDaten ? static_cast<QWidget*>(daten_) : caption == kKategorien ? kategorien_ : new QWidget(rahmen_);
        if (!tab->layout() && caption != kDaten && caption != kKategorien) {
            auto* l = new QVBoxLayout(tab);
            l->setContentsMargins(10, 10, 10, 10);
        }
        rahmen_->addTab(tab, caption);
    }
    contentLayout()->addWidget(rahmen_, 1);

    // The form's commands and marks below the tabs.
    auto* reihe = new QHBoxLayout;
    for (const QString& c : {QStringLiteral("Drucken"), QStringLiteral("Wiedervorlage"), QStringLiteral("Aufgabe"), QStringLiteral("Rechnung"),
                             QStringLiteral("Zeiterfassung")}) {
        auto* b = new ui::BaseButton(c, this);
        b->setObjectName(QStringLiteral("cmd") + c);
        // The caption is the key of the button and also the command name its click passes to
        // `befehl`.
        knoepfe_.insert(c, b);
        reihe->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, c] { befehl(c); });
    }
    knoepfe_.value(QStringLiteral("Zeiterfassung"))->setToolTip(QStringLiteral("Zeiterfassung"));
    // These three do not change the document's fields directly and stay usable when it is
    // read-only; `knoepfeSetzen` leaves them alone too.
    for (const QString& c : {QStringLiteral("Drucken"), QStringLiteral("Wiedervorlage"), QStringLiteral("Aufgabe")})
        knoepfe_.value(c)->setAlwaysEnabled(true);
    reihe->addSpacing(20);
    auto* status = new QLabel(QStringLiteral("Status"), this);
    reihe->addWidget(status);
    freigabe_ = new ui::BaseCheckBox(QStringLiteral("Rechnungsfreigabe"), this);
    freigabe_->setObjectName(n(A::auf_lfrei));
    erstellt_ = new ui::BaseCheckBox(QStringLiteral("Rechnung erstellt"), this);
    erstellt_->setObjectName(n(A::auf_lber));
    reihe->addWidget(freigabe_);
    reihe->addWidget(erstellt_);
    gesperrt_ = new QLabel(QStringLiteral("GESPERRT"), this);
    gesperrt_->setObjectName(QStringLiteral("lblGesperrt"));
    storno_ = new QLabel(QStringLiteral("STORNO"), this);
    storno_->setObjectName(QStringLiteral("lblStorno"));
    for (QLabel* l : {gesperrt_, storno_}) {
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        reihe->addWidget(l);
    }
    reihe->addStretch(1);
    contentLayout()->addLayout(reihe);
    // Lets `eventFilter` see the mouse entering the box and fill its tooltip at that moment.
    freigabe_->installEventFilter(this);

    connect(daten_, &LeihDatenseite::befehl, this, [this](const QString& c) { befehl(c); });
    connect(daten_, &LeihDatenseite::kundeGeaendert, this, [this] { hinweiseZeigen(); });
    connect(daten_, &LeihDatenseite::angeklickt, this, [this] { hinweiseZeigen(); });
    connect(rahmen_, &QTabWidget::currentChanged, this, [this](int i) { seiteAktiviert(i); });
    connect(freigabe_, &ui::BaseCheckBox::userChanged, this, [this] {
        geschuetzt(QStringLiteral("Rechnungsfreigabe"), [this] { freigabeJournal(*doc_); });
    });
    connect(erstellt_, &ui::BaseCheckBox::userChanged, this, [this] {
        geschuetzt(QStringLiteral("Rechnung erstellt"), [this] {
            // On a read-only form no save follows: the mark is stored at once.
            if (lreadonly() || doc_->lreadonly)
                doc_->session().commit(doc_->auftrag(), db::CommitScope::CurrentRow);
            // The data page is set up again because rules such as nummerEditierbar read this mark.
            daten_->einrichten();
        });
    });
    // The base form's own handler is taken off first; otherwise one click would run the cancel
    // logic twice.
    disconnect(cancelButton(), &QPushButton::clicked, this, nullptr);
    connect(cancelButton(), &QPushButton::clicked, this, [this] { abbrechenClick(); });
}

// Fills the finished widgets. An exception is shown as a message and gives false, which keeps
// `aktivieren` from working on a half-filled window.
bool AuftragAuelForm::anzeigen() {
    try {
        db::Cursor& auftrag = doc_->auftrag();
        setWindowTitle(doc_->caption.isEmpty() ? auftrag.value(n(A::auf_cfaufnr)).toString().trimmed() : doc_->caption);
        titleLabel()->hide();
        // The folder tree of the kind; a folder given by the opener files the document at once.
        kategorien_->ntype = doc_->nstatus;
        kategorien_->nzuord = doc_->aufnid;
        // A folder tree that cannot be loaded does not stop the document from opening; if it ends
        // up without nodes, its tab is removed below.
        try {
            kategorien_->start(doc_->nkat);
            kategorien_->katrefresh();
        } catch (const std::exception&) {
        }
        if (kategorien_->nodeCount() == 0) {
            // removeTab does not delete the page, so the tree is hidden and its pointer stays
            // valid.
            rahmen_->removeTab(rahmen_->indexOf(kategorien_));
            kategorien_->hide();
        }
        sales::forms::belegFeldBinden(*kontext_, freigabe_, n(A::auf_lfrei));
        sales::forms::belegFeldBinden(*kontext_, erstellt_, n(A::auf_lber));
        // Read before `knoepfeSetzen`, which combines the right with the read-only state.
        freigabeRecht_ = frame::berechtigung(doc_->akt_ckey, 21);
        daten_->einrichten();
        binder().refresh();
        if (lreadonly() || doc_->lreadonly) {
            ui::reinitReadOnly(this, true);
            okButton()->setEnabled(false);
        }
        // Has to follow the read-only pass above, because it enables "Rechnung erstellt" again.
        knoepfeSetzen();
        markenZeigen();
        daten_->werkerZeigen(filter_);
        resize(1000, 680);
        if (!doc_->nichtVerfuegbar.isEmpty()) {
            const QStringList fehlt = doc_->nichtVerfuegbar;
            // Cleared before the message, so the skipped items are reported once.
            doc_->nichtVerfuegbar.clear();
            const QString namen = fehlt.join(QStringLiteral(", "));
            frame::nichtVerfuegbarImStatus(namen, QStringLiteral("Beim Öffnen ausgelassen: %1 nicht verfügbar").arg(namen));
        }
        // Runs from the event loop, after the constructor has returned. With `this` as context the
        // call is dropped if the form is destroyed first.
        QTimer::singleShot(0, this, [this] { hinweiseZeigen(); });
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Nicht möglich"));
        return false;
    }
    return true;
}

// The worker buttons, time recording and the invoice follow the read-only state; "Rechnung
// erstellt" stays usable whatever it is.
void AuftragAuelForm::knoepfeSetzen() {
    const bool lesend = lreadonly() || doc_->lreadonly;
    for (const QString& c : {QStringLiteral("Neue Position"), QStringLiteral("Kopieren"), QStringLiteral("Löschen")})
        daten_->knopf(c)->setEnabled(!lesend);
    knoepfe_.value(QStringLiteral("Zeiterfassung"))->setEnabled(!lesend);
    knoepfe_.value(QStringLiteral("Rechnung"))->setEnabled(!lesend);
    // The release mark needs both the user's right and an editable document.
    freigabe_->setEnabled(freigabeRecht_ && !lesend);
    erstellt_->setEnabled(true);
}

void AuftragAuelForm::markenZeigen() {
    db::Cursor& a = doc_->auftrag();
    // The label follows auf_lsperre2 alone; auf_lsperre makes a document read-only as well but
    // does not show it.
    gesperrt_->setVisible(a.value(n(A::auf_lsperre2)).toBool());
    storno_->setVisible(a.value(n(A::auf_lstorno)).toBool());
    // "Notizen" stands out while the document has a remark.
    for (int i = 0; i < rahmen_->count(); ++i)
        if (rahmen_->tabText(i) == u"Notizen")
            rahmen_->tabBar()->setTabTextColor(i, a.value(n(A::auf_mbem)).toString().trimmed().isEmpty() ? QColor(0, 0, 128)
                                                                                                            : QColor(128, 0, 0));
}

// Switching to another tab emits currentChanged and so runs `seiteAktiviert`; false means that no
// tab has this caption.
bool AuftragAuelForm::zeigen(const QString& caption) {
    for (int i = 0; i < rahmen_->count(); ++i)
        if (rahmen_->tabText(i).compare(caption, Qt::CaseInsensitive) == 0) {
            rahmen_->setCurrentIndex(i);
            return true;
        }
    return false;
}

void AuftragAuelForm::seiteAktiviert(int index) {
    const QString caption = rahmen_->tabText(index);
    // The page being left is told before the new caption replaces the old one. Tabs without an
    // entry in `seiten_`, such as "Daten", yield null and are skipped.
    if (sales::forms::BelegSeite* vorher = seiten_.value(vorherigeSeite_))
        vorher->verlassen();
    vorherigeSeite_ = caption;
    if (caption == kDaten)
        return;
    setSubform(nullptr);  // every other tab closes the important notes
    if (caption == kKategorien) {
        sales::forms::ordnerSeiteAktivieren(*kategorien_);
        return;
    }
    geschuetzt(caption, [&] {
        sales::forms::BelegSeite* seite = seiten_.value(caption);
        // Tells the page whether this is its first activation, which is also the only time it is
        // created.
        const bool erstes = !seite;
        if (!seite) {
            QWidget* tab = rahmen_->widget(index);
            if (caption == kOrdner) {
                auto* ordner = new outside::forms::OrdnerPanel(*kontext_, tab);
                // This form's scans are always written as TIFF under the name asked for.
                disconnect(ordner->scanKnopf(), &QToolButton::clicked, ordner, nullptr);
                connect(ordner->scanKnopf(), &QToolButton::clicked, ordner, [ordner] {
                    if (!ordner->pfad().isEmpty())
                        scannenAlsTiff(QDir::fromNativeSeparators(ordner->pfad()));
                });
                seite = ordner;
            } else if (caption == u"Dokumente") {
                // The sales form's document lists under this form's captions: the order's files
                // (`auf_manhang`), the outgoing mail, the further files (`auf_manhang2`).
                auto* dokumente = new outside::forms::DokumentePanel(*kontext_, tab);
                QTabWidget* innen = dokumente->seiten();
                // Pages are recognised by object name, not by position: "Page1" and "Page3" get
                // their own captions, and the remaining page becomes "Postausgang".
                for (int i = 0; i < innen->count(); ++i) {
                    const QString name = innen->widget(i)->objectName();
                    innen->setTabText(i, name == u"Page1" ? QStringLiteral("Bestellung")
                                         : name == u"Page3" ? QStringLiteral("sonstiges")
                                                            : QStringLiteral("Postausgang"));
                }
                const int postausgang = innen->indexOf(innen->findChild<QWidget*>(QStringLiteral("Page2")));
                // With "Page2" at index 2 it moves to 1 and the page there goes to 2. At 0 or 1,
                // or when it is not found (-1), the order stays.
                if (postausgang > 1)
                    innen->tabBar()->moveTab(postausgang, 1);
                seite = dokumente;
            } else {
                QString klasse;
                for (const auto& [c, k] : tabs())
                    if (c == caption)
                        klasse = k;
                seite = new sales::forms::BelegPanelSeite(*kontext_, caption, klasse, tab);
            }
            tab->layout()->addWidget(seite);
            seiten_.insert(caption, seite);
            // A page created now was not there when `anzeigen` made the window read-only, so it
            // gets the same treatment here.
            if (lreadonly() || doc_->lreadonly)
                ui::reinitReadOnly(seite, true);
        }
        seite->aktivieren(erstes);
        // Repeated on each activation, because the document can turn read-only after the page was
        // created.
        if (caption == u"Konditionen")
            seite->setEnabled(!(lreadonly() || doc_->lreadonly));
        if (caption == kOrdner)
            setWindowTitle(leihCaption(*doc_).isEmpty() ? windowTitle() : leihCaption(*doc_));
    });
}

void AuftragAuelForm::hinweiseZeigen() {
    // Delayed and signal-driven calls can arrive while the form is closing; no notes window may be
    // opened then.
    if (lformunload)
        return;
    geschuetzt(QStringLiteral("Hinweise"), [this] { forms::hinweiseZeigen(*this, *doc_, rahmen_); });
}

// Runs the command named by a button's caption and then brings the window up to date. An unknown
// name does nothing except that refresh.
void AuftragAuelForm::befehl(const QString& name) {
    geschuetzt(name, [&] {
        LeihUmgebung u = umgebung();
        sales::Befehlsumgebung b;
        b.speichern = [this](SalesDocument&) { return speichern(); };
        b.fenstertitel = windowTitle();
        if (name == u"Neue Position") {
            neuePosition(*doc_, u);
        } else if (name == u"Kopieren") {
            kopieren(*doc_, u, daten_->ausgewaehlterWerker());
        } else if (name == u"Löschen") {
            loeschen(*doc_, u, daten_->ausgewaehlterWerker());
        } else if (name == u"Suchen") {
            const std::optional<QString> text = frame::inputOrCancel(QStringLiteral("Suchen"), QStringLiteral("Suchen nach"), QString());
            // Cancel keeps the current filter, while an empty entry clears it and lists all
            // workers again.
            if (text)
                filter_ = text->trimmed();
        } else if (name == u"Drucken") {
            setSubform(nullptr);
            sales::drucken(*doc_, b);
        } else if (name == u"Wiedervorlage") {
            sales::wiedervorlage(*doc_, b);
        } else if (name == u"Aufgabe") {
            // The task is created only if saving did not fail; a read-only document counts as
            // saved, so the command works there too.
            if (speichern())
                sales::aufgabe(*doc_);
        } else if (name == u"Rechnung") {
            if (rechnung(*doc_, u)) {
                finish(QDialog::Accepted);
                // The form has just been closed with success, so the refresh below must not run on
                // it any more.
                return;
            }
        } else if (name == u"Zeiterfassung") {
            zeiterfassung(*doc_, u);
        }
        // A command may have moved the cursor; the bindings and marks below read the current row,
        // so it is set back first.
        doc_->auftrag().locateById(doc_->aufnid);
        binder().refresh();
        markenZeigen();
        daten_->werkerZeigen(filter_);
    });
}

void AuftragAuelForm::aktivieren() {
    // `aktiv_` blocks re-entry: a message box opened during this work changes the active window
    // and would trigger the method again. The other two tests keep it away from a form that did
    // not open or is closing.
    if (aktiv_ || !geoeffnet_ || lformunload)
        return;
    aktiv_ = true;
    geschuetzt(QStringLiteral("Aktivieren"), [this] {
        db::Cursor& a = doc_->auftrag();
        a.locateById(doc_->aufnid);
        if (!lreadonly() && !doc_->lreadonly && leihLesend(a)) {
            // Locked or booked meanwhile: read-only from now on; never back.
            doc_->lreadonly = true;
            init(true);
            knoepfeSetzen();
        }
        // Set on each activation, so with several windows open it holds the document of the one
        // activated last.
        frame::appContext().nav.akt_nid = doc_->aufnid;
        daten_->werkerZeigen(filter_);
        markenZeigen();
    });
    aktiv_ = false;
}

void AuftragAuelForm::showEvent(QShowEvent* event) {
    StandardForm2::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; activation is handled by `changeEvent` in that case.
    if (event->spontaneous())
        return;
    // Postponed until the event loop runs again, so that showing the window is finished first.
    QTimer::singleShot(0, this, [this] { aktivieren(); });
}

void AuftragAuelForm::changeEvent(QEvent* event) {
    StandardForm2::changeEvent(event);
    // ActivationChange is also sent when the window loses focus, hence the test for being the
    // active one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        aktivieren();
}

bool AuftragAuelForm::beforeSave() {
    // Every tab's edits are in the document's buffers: OK's save writes them in one transaction.
    bool ok = false;
    // `ok` becomes true only when leihOk returns true, so a save broken off by an exception does
    // not count as stored.
    geschuetzt(QStringLiteral("Speichern"), [&] { ok = leihOk(*doc_); });
    if (ok) {
        frame::appContext().nav.lreadonly = false;
        // The program was started for this document only: it ends with the form.
        if (frame::appContext().run.lbeenden)
            QCoreApplication::quit();
    }
    return ok;
}

// `neu_` still holds the answer from opening, although the save has already reset the document's
// own mark for a new record.
void AuftragAuelForm::afterSave() { frame::requestListAfterSave(neu_, doc_->aufnid); }

bool AuftragAuelForm::abbrechenClick() {
    bool zu = false;
    // Read before `cancelClick`, so the answer reflects the row as it stood before cancelling; a
    // locked document makes the list refresh after closing.
    const bool gesperrt = doc_->auftrag().value(n(A::auf_lsperre)).toBool();
    geschuetzt(QStringLiteral("Abbrechen"), [&] { zu = cancelClick(); });
    // If the user stays in the form, the shared navigation state is left untouched.
    if (zu) {
        frame::AppContext& ctx = frame::appContext();
        if (gesperrt)
            ctx.refresh.laktualisieren = true;
        ctx.nav.lreadonly = false;
        if (ctx.run.lbeenden)
            QCoreApplication::quit();
    }
    return zu;
}

// The window's close box takes the same path as the cancel button, including its follow-up steps.
void AuftragAuelForm::closeBoxRequested() { abbrechenClick(); }

bool AuftragAuelForm::eventFilter(QObject* watched, QEvent* event) {
    // The release mark lists its journal entries when the mouse enters it.
    if (watched == freigabe_ && event->type() == QEvent::Enter)
        geschuetzt(QStringLiteral("Rechnungsfreigabe"), [this] { freigabe_->setToolTip(freigabeTooltip(*doc_)); });
    return StandardForm2::eventFilter(watched, event);
}

}  // namespace mivo::sales::leasing::forms
