#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/ProjektmonitorSchalter.h"

#include "frame/errors/Geschuetzt.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/BelegAbbrechen.h"
#include "sales/documents/editor/BelegAktivieren.h"
#include "sales/documents/editor/BelegOk.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/BelegKnoepfe.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/documents/forms/KopfFelder.h"
#include "sales/documents/forms/BelegWerte.h"
#include "sales/documents/forms/PositionsBaumAnsicht.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/Binder.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/Notes.h"
#include "frame/nav/EntryForms.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcAuftragForm, "mivo.sales.auftrag")

namespace mivo::sales::forms {

using frame::geschuetzt;

namespace A = mivo::fields::auftrag;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

ui::FormSetup inSitzung(ui::FormSetup setup, SalesDocument& doc) {
    return ui::inSitzung(std::move(setup), doc.session(), doc.database(), QStringLiteral("auftrag"));
}

constexpr int kMindestBreite = 992;
constexpr int kMindestHoehe = 671;
}  // namespace

AuftragForm::AuftragForm(const ui::FormSetup& setup, std::unique_ptr<SalesDocument> eigenes, SalesDocument* fremdes,
                         QWidget* parent)
    : StandardForm2(inSitzung(setup, fremdes ? *fremdes : *eigenes), parent),
      eigenes_(std::move(eigenes)),
      doc_(fremdes ? fremdes : eigenes_.get()) {
    setObjectName(QStringLiteral("auftrag"));
    kontext_ = std::make_unique<BelegSeitenKontext>(BelegSeitenKontext{*this, *doc_});
    aufbauen();
}

AuftragForm::AuftragForm(const ui::FormSetup& setup, db::Database& database, const BelegAufruf& aufruf, QWidget* parent)
    : AuftragForm(setup, std::make_unique<SalesDocument>(database), nullptr, parent) {
    neuerBeleg_ = aufruf.nid <= 0;
    try {
        oeffnung_ = belegOeffnen(*doc_, aufruf, [this](SalesDocument&) { return sperre(); });
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Nicht möglich"));
        oeffnung_ = BelegOeffnung::Fehlgeschlagen;
    }
    if (oeffnung_ == BelegOeffnung::Offen)
        geoeffnet_ = anzeigen(false);
}

AuftragForm::AuftragForm(const ui::FormSetup& setup, SalesDocument& doc, QWidget* parent)
    : AuftragForm(setup, nullptr, &doc, parent) {
    oeffnung_ = BelegOeffnung::Offen;
    geoeffnet_ = anzeigen(true);
}

AuftragForm::~AuftragForm() = default;

void AuftragForm::aufbauen() {
    kopf_ = new BelegKopfseite(*kontext_, this);
    kategorien_ = new ui::KatTreeView(*this, ui::loggedInUserRights(), this);
    kategorien_->setObjectName(QStringLiteral("kattreeview1"));
    rahmen_ = new BelegSeitenrahmen(*kontext_, kopf_, kategorien_, this);
    contentLayout()->addWidget(rahmen_->kopf());
    // The project monitor goes right of the page frame when it is switched on.
    auto* seite = new QHBoxLayout;
    seite->setContentsMargins(0, 0, 0, 0);
    seite->addWidget(rahmen_, 1);
    contentLayout()->addLayout(seite, 1);
    monitor_ = new ProjektmonitorSchalter(*kontext_, seite, this);

    // The form-level buttons beside OK and Cancel.
    auto* reihe = new QHBoxLayout;
    drucken_ = new ui::BaseButton(QStringLiteral("Drucken"), this);
    drucken_->setObjectName(QStringLiteral("cmdDrucken"));
    nachfolger_ = new ui::BaseButton(QStringLiteral("Auftrag"), this);
    nachfolger_->setObjectName(QStringLiteral("Basebutton5"));
    material_ = new ui::BaseButton(QStringLiteral("Material"), this);
    material_->setObjectName(QStringLiteral("Basebutton13"));
    reihe->addWidget(drucken_);
    reihe->addWidget(nachfolger_);
    auto* folgen = new QHBoxLayout;
    reihe->addLayout(folgen);
    reihe->addWidget(material_);
    hinweis_ = new QLabel(this);
    hinweis_->setObjectName(QStringLiteral("lblHinweis"));
    reihe->addWidget(hinweis_, 1);
    contentLayout()->addLayout(reihe);
    auto* befehle = new QHBoxLayout;
    knoepfe_ = new BelegKnoepfe(this, folgen, befehle, [this](const QString& name) { kopfBefehl(name); });
    befehle->addStretch(1);
    contentLayout()->addLayout(befehle);
    connect(drucken_, &QPushButton::clicked, this, [this] { kopfBefehl(QStringLiteral("Drucken")); });
    connect(nachfolger_, &QPushButton::clicked, this, [this] { kopfBefehl(QStringLiteral("Nachfolger")); });
    // The order's material capture works on the stored document and stays open beside it.
    connect(material_, &QPushButton::clicked, this, [this] {
        geschuetzt(QStringLiteral("Material"), [this] {
            if (saveall())
                nav::openEntryForm({QStringLiteral("materf"), {doc_->aufnid}, false});
        });
    });

    // The tree's double click opens an editor on the stored document.
    kopf_->baum()->speichern = [this] { return speichern(doc_->session(), doc_->auftrag(), doc_->stand); };
    connect(kopf_, &BelegKopfseite::befehl, this, [this](const QString& name) { kopfBefehl(name); });
    connect(kopf_, &BelegKopfseite::abrufGeaendert, this, [this] { abrufGeaendert(); });
    connect(kopf_, &BelegKopfseite::angeklickt, this, [this] {
        if (const auto& zeigen = belegformDienste().shownotes)
            geschuetzt(QStringLiteral("Hinweise"), [&] { zeigen(*doc_); });
    });
    connect(rahmen_, &BelegSeitenrahmen::datenAktiviert, this,
            [this] { geschuetzt(QStringLiteral("Positionen"), [this] { kopf_->baumAktualisieren(); }); });
    connect(rahmen_, &BelegSeitenrahmen::hinweiseSchliessen, this, [this] { setSubform(nullptr); });
    // A position stored in its own window shows here at once, with the totals it changed.
    connect(&frame::appEvents(), &frame::AppEvents::documentChanged, this, [this](qint64 id) {
        if (id == 0 || id != doc_->aufnid)
            return;
        positionenAuffrischen(*doc_);
        kopf_->baumAktualisieren();
        summenZeigen();
        kopf_->knoepfeAnwenden();
    });

    // Cancel runs the document's own steps after the standard cancel.
    disconnect(cancelButton(), &QPushButton::clicked, this, nullptr);
    connect(cancelButton(), &QPushButton::clicked, this, [this] { abbrechenClick(); });

    // Header fields: revision, dates, predecessor, VAT key, persons, further fields.
    kopfFelder_ = new KopfFelder(*kontext_, *kopf_);
    // The value, weight and time block of the page "Daten".
    werte_ = new BelegWerte(*kontext_, *kopf_);
}

// The standard opening's record lock, as the document's opening asks for it.
SperrAntwort AuftragForm::sperre() {
    setMainCursor(QString::fromLatin1(SalesDocument::kAuftrag));
    SperrAntwort a;
    a.offen = init(doc_->lreadonly || frame::appContext().nav.lreadonly);
    a.lesend = lreadonly();
    gesperrt_ = true;
    return a;
}

void AuftragForm::kategorienStarten() {
    db::Cursor& auftrag = doc_->auftrag();
    kategorien_->ntype = doc_->lprod || auftrag.value(n(A::auf_lprod)).toBool() ? belegart::kTypProduktion
                         : auftrag.value(n(A::auf_lauel)).toBool()               ? belegart::kTypLeiharbeit
                                                                                 : doc_->nstatus;
    kategorien_->nzuord = doc_->aufnid;
    try {
        kategorien_->start(doc_->nkat);
        kategorien_->katrefresh();
    } catch (const std::exception& e) {
        // Without its folders the page goes; the document opens all the same.
        qCWarning(lcAuftragForm) << "folder tree:" << e.what();
    }
}

bool AuftragForm::anzeigen(bool sperren) {
    if (sperren || !gesperrt_) {
        const SperrAntwort a = sperre();
        if (!a.offen)
            return false;
        doc_->lreadonly = doc_->lreadonly || a.lesend;
    }
    try {
        db::Cursor& auftrag = doc_->auftrag();
        if (!doc_->nstatus)
            doc_->nstatus = auftrag.value(n(A::auf_nstatus)).toInt();
        if (!doc_->aufnid)
            doc_->aufnid = auftrag.value(n(A::auf_nid)).toInt();
        // The opening's caption; a document shown without it is named by its number.
        setWindowTitle(doc_->caption.isEmpty() ? auftrag.value(n(A::auf_cfaufnr)).toString().trimmed() : doc_->caption);
        titleLabel()->hide();
        kategorienStarten();
        BelegLage lage = belegLage(*doc_);
        lage.kategorien = kategorien_->nodeCount() > 0;
        ansicht_ = belegAnsicht(lage);
        doc_->nbefore = ansicht_.beschriftung.nbefore;
        rahmen_->seitenAnlegen(ansicht_.entfernteSeiten);
        if (doc_->texteSeite)
            rahmen_->zeigen(QStringLiteral("Texte"));
        kopf_->einrichten(ansicht_);
        werte_->einrichten(ansicht_);
        const BelegBeschriftung& b = ansicht_.beschriftung;
        nachfolger_->setText(b.nachfolger);
        nachfolger_->setVisible(b.nachfolgerSichtbar);
        nachfolger_->setAlwaysEnabled(b.nachfolgerImmerAktiv);
        drucken_->setVisible(b.druckenSichtbar);
        material_->setVisible(doc_->nstatus == 11);
        knoepfe_->einrichten(*doc_, lreadonly() || doc_->lreadonly, nachfolger_, drucken_);
        binder().refresh();
        rahmen_->notizenBeschriften();
        if (lreadonly() || doc_->lreadonly) {
            ui::reinitReadOnly(this, true);
            okButton()->setEnabled(false);
        }
        if (doc_->lNoCancelButton) {
            cancelButton()->setEnabled(false);
            noescape = true;  // only OK leaves the form
        }
        setMinimumSize(kMindestBreite, kMindestHoehe);
        projektmonitorZeigen(false);
        kopf_->baumAktualisieren();
        if (!doc_->lneuerdatensatz && (doc_->nstatus == belegart::kRechnung || doc_->nstatus == belegart::kGutschrift))
            kopf_->zahlungenZeigen();
        // The further header fields last, over what the page shows of the kind, and before the
        // window shows: what they hide is never laid out.
        geschuetzt(QStringLiteral("Kopfdaten"), [this] { kopfFelder_->einrichten(); });
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Nicht möglich"));
        return false;
    }
    return true;
}

void AuftragForm::projektmonitorZeigen(bool ausKlick) {
    monitor_->auffrischen(kopf_->haken(QStringLiteral("checkBoxProject")), ausKlick);
}

void AuftragForm::aktivieren() {
    if (aktiviert_ || !geoeffnet_ || lformunload)
        return;
    aktiviert_ = true;
    geschuetzt(QStringLiteral("Aktivieren"), [this] {
        const BelegAktivierung r = belegAktivieren(*doc_);
        if (r.lesend && !lreadonly()) {
            // Locked or booked meanwhile: read-only from now on, pages built later included;
            // the record lock already held stays until the form closes.
            doc_->lreadonly = true;
            init(true);
        }
        if (r.baumNeuAufbauen)
            kopf_->baumAktualisieren();
        kopf_->summenZeigen();
        werte_->zeigen();
        knoepfe_->auffrischen(*doc_, lreadonly() || doc_->lreadonly, nachfolger_);
        if (r.fokusSetzen)
            kopf_->fokus();
        if (r.hinweiseZeigen)
            if (const auto& zeigen = belegformDienste().shownotes)
                zeigen(*doc_);
        binder().refresh();
        if (!doc_->nichtVerfuegbar.isEmpty()) {
            // What the opening left out only adds to the document: told once in the status line.
            const QStringList fehlt = doc_->nichtVerfuegbar;
            doc_->nichtVerfuegbar.clear();
            const QString namen = fehlt.join(QStringLiteral(", "));
            frame::nichtVerfuegbarImStatus(namen, QStringLiteral("Beim Öffnen ausgelassen: %1 nicht verfügbar").arg(namen));
        }
    });
    aktiviert_ = false;
}

void AuftragForm::showEvent(QShowEvent* event) {
    StandardForm2::showEvent(event);
    if (event->spontaneous())
        return;
    // A window that does not become active (another one keeps the focus) is activated all
    // the same once it shows.
    QTimer::singleShot(0, this, [this] {
        if (!isActiveWindow())
            aktivieren();
    });
}

void AuftragForm::changeEvent(QEvent* event) {
    StandardForm2::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        aktivieren();
}

bool AuftragForm::beforeSave() {
    // The document's OK checks and asks first, then writes everything in one transaction; the
    // standard save that follows finds nothing left to write.
    OkUmgebung umgebung;
    umgebung.seiteZeigen = [this](const QString& seite) { rahmen_->zeigen(seite); };
    umgebung.verbergen = [this] { hide(); };
    umgebung.hinweis = [this](const QString& text) {
        hinweis_->setText(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    bool ok = false;
    geschuetzt(QStringLiteral("Speichern"), [&] { ok = belegOk(*doc_, umgebung); });
    if (!ok && isHidden() && !lformunload)
        show();  // stays open with every edit
    return ok;
}

// The document's OK writes in its own transaction, so the standard save reports nothing: the
// navigator's list is asked for here, with the new document to stand on.
void AuftragForm::afterSave() { frame::requestListAfterSave(neuerBeleg_, doc_->aufnid); }

bool AuftragForm::abbrechenClick() {
    if (doc_->lNoCancelButton || !cancelButton()->isEnabled())
        return false;
    if (!notizenSichern())
        return false;
    bool zu = false;
    geschuetzt(QStringLiteral("Abbrechen"), [&] {
        zu = cancelClick();
        if (zu)
            nachAbbrechen(*doc_);
    });
    return zu;
}

// A read-only document keeps its notes editable while OK stays off: changed notes are offered
// for saving when the form closes, written on their own (the document row is not touched).
bool AuftragForm::notizenSichern() {
    if (!(lreadonly() || doc_->lreadonly))
        return true;
    db::Cursor* notizen = doc_->session().cursor(ui::Notes::alias());
    if (!notizen || !notizen->hasPendingChanges())
        return true;
    if (frame::basemsgbox(QStringLiteral("Die Notizen wurden geändert. Möchten Sie sie speichern?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Notizen")) != frame::ResultYes)
        return true;
    const db::CommitResult r = doc_->session().commit(*notizen);
    if (!r.ok) {
        frame::basemsgbox(QStringLiteral("Die Notizen konnten nicht gespeichert werden.\n%1").arg(r.error), frame::IconStop,
                          QStringLiteral("Notizen"));
        return false;  // the form stays open with the notes
    }
    return true;
}

void AuftragForm::closeBoxRequested() {
    abbrechenClick();  // the no-cancel flag makes the close box do nothing
}

void AuftragForm::abrufGeaendert() {
    geschuetzt(QStringLiteral("auf Abruf"), [this] {
        BelegLage lage = belegLage(*doc_);
        lage.kategorien = kategorien_->nodeCount() > 0;
        ansicht_.beschriftung = setCaptions(lage);
        kopf_->beschriften(ansicht_.beschriftung);
        nachfolger_->setText(ansicht_.beschriftung.nachfolger);
        knoepfe_->auffrischen(*doc_, lreadonly() || doc_->lreadonly, nachfolger_);
        binder().refresh();
    });
}

void AuftragForm::durchNachfolgerErsetzt() { finish(QDialog::Accepted); }

void AuftragForm::nachBefehl() {
    binder().refresh();
    summenZeigen();
    if (doc_->nstatus == belegart::kRechnung || doc_->nstatus == belegart::kGutschrift)
        kopf_->zahlungenZeigen();
    knoepfe_->auffrischen(*doc_, lreadonly() || doc_->lreadonly, nachfolger_);
}

void AuftragForm::kopfBefehl(const QString& name) {
    geschuetzt(name, [&] {
        if (name == u"Neue Gruppe")
            neueGruppe();
        else
            belegBefehl(name, *kontext_);
    });
}

// A new group is made on the stored document: save first, then the group dialog with
// (0, document, 0, the selected group); the tree shows the result.
void AuftragForm::neueGruppe() {
    db::Cursor& auftrag = doc_->auftrag();
    if (auftrag.value(n(A::auf_lber)).toBool()) {
        frame::basemsgbox(QStringLiteral("Vorgang ist bereits abgeschlossen"), frame::IconStop, QStringLiteral("Warnung"));
        return;
    }
    if (auftrag.value(n(A::auf_lsperre)).toBool()) {
        frame::basemsgbox(QStringLiteral("Vorgang ist gesperrt"), frame::IconStop, QStringLiteral("Warnung"));
        return;
    }
    if (!speichern(doc_->session(), auftrag, doc_->stand))
        return;
    lsaved = lsaved || doc_->stand.lsaved;
    const qint64 id = auftrag.value(n(A::auf_nid)).toInt();
    nav::EntryFormCall call;
    call.form = QStringLiteral("posgrp");
    call.args = {0, id, 0, doc_->ngroup};
    call.modal = true;
    call.readOnly = lreadonly();
    nav::openEntryForm(call);
    kopf_->baumAktualisieren();
    summenZeigen();
}

// The value block shows the sum together with its gross, so the gross never lags behind the sum.
void AuftragForm::summenZeigen() {
    if (werte_)
        werte_->zeigen();
    else
        kopf_->summenZeigen();
}

void AuftragForm::sperreNeuOeffnen(bool gesperrt) {
    BelegAufruf aufruf;
    aufruf.nid = doc_->auftrag().value(n(A::auf_nid)).toInt();
    aufruf.nkat = doc_->nkat;
    aufruf.lNoCancelButton = doc_->lNoCancelButton;
    const ui::FormSetup einrichtung = setup();
    db::Database& database = doc_->database();
    QWidget* eltern = parentWidget();
    const QPoint ort = pos();
    const QSize groesse = size();
    finish(QDialog::Accepted);
    // The new form takes the lock's read-only state; the opener's flag is given back.
    frame::NavContext& nav = frame::appContext().nav;
    const bool vorher = nav.lreadonly;
    nav.lreadonly = gesperrt;
    auto* neu = new AuftragForm(einrichtung, database, aufruf, eltern);
    nav.lreadonly = vorher;
    if (!neu->geoeffnet()) {
        delete neu;
        return;
    }
    neu->setAttribute(Qt::WA_DeleteOnClose);
    // In the place and size of the form it replaces.
    neu->hoeheAngepasst_ = true;
    neu->resize(groesse);
    neu->move(ort);
    neu->show();
}

}  // namespace mivo::sales::forms
