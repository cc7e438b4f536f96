/*
 * Shows the tasks belonging to a document in a grid and runs the task commands on the current row.
 * Each activation reads the list into a session cursor and refreshes the grid from it; the
 * commands then take the task from that same cursor, not from the grid's cells. All commands run
 * through one wrapper that turns exceptions into a message box.
 */
#include "sales/documents/forms/BelegAktivitaetenSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/Aktivitaeten.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/StandardForm2.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace F = mivo::fields;

namespace mivo::sales::forms {

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// A button's action, its failure told instead of leaving the handler.
template <class F>
void sicher(const QString& titel, F&& f) {
    // Runs inside Qt's signal delivery, which exceptions must not cross. Only types derived from
    // std::exception are caught. Within this template F is the callable's type and hides the
    // namespace alias F used elsewhere.
    try {
        f();
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, titel);
    }
}

}  // namespace

BelegAktivitaetenSeite::BelegAktivitaetenSeite(BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    grid_ = new ui::BaseGrid(this, true);
    grid_->setObjectName(QStringLiteral("grdAufgaben"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont klein = grid_->font();
    klein.setPointSize(8);
    grid_->setFont(klein);
    reihe->addWidget(grid_, 1);

    auto* knoepfe = new QVBoxLayout;
    const auto knopf = [&](const char* name, const char* text) {
        auto* b = new ui::BaseButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        // Tasks are kept apart from the document: a read-only document keeps its task buttons.
        b->setAlwaysEnabled(true);
        knoepfe->addWidget(b);
        return b;
    };
    hinzufuegen_ = knopf("cmdHinzufuegen", "Hinzufügen");
    loeschen_ = knopf("cmdLoeschen", "Löschen");
    bearbeiten_ = knopf("cmdBearbeiten", "Bearbeiten");
    ablage_ = knopf("cmdEloAblage", "ELO-Ablage");
    archiv_ = knopf("cmdEloArchiv", "ELO-Archiv");
    // The name is compared once, here, so the form must carry its object name before it builds
    // this page.
    archiv_->setVisible(kontext_.form.objectName() == u"auftrag_a\u00fcl");
    knoepfe->addStretch(1);
    reihe->addLayout(knoepfe);
    // Takes back the permanent enabling that the helper above gives each button: without the right
    // to delete, this one must not stay enabled.
    loeschen_->setAlwaysEnabled(aufgabenLoeschenErlaubt());
    loeschen_->setEnabled(aufgabenLoeschenErlaubt());

    connect(hinzufuegen_, &QPushButton::clicked, this, [this] { hinzufuegenClick(); });
    connect(loeschen_, &QPushButton::clicked, this, [this] { loeschenClick(); });
    connect(bearbeiten_, &QPushButton::clicked, this, [this] { bearbeitenClick(); });
    connect(ablage_, &QPushButton::clicked, this, [this] { ablageClick(); });
    connect(archiv_, &QPushButton::clicked, this, [this] { archivClick(); });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { bearbeitenClick(); });
}

// The grid is tied to the cursor's name and its columns on the first activation only; later ones
// read the list again and refresh. Calling with false therefore presumes an earlier call with
// true.
void BelegAktivitaetenSeite::aktivieren(bool erstes) {
    setUpdatesEnabled(false);
    // Shown again also when the list cannot be read (the frame tells the failure).
    const auto zeigen = qScopeGuard([this] { setUpdatesEnabled(true); });
    // Comes before the grid is bound or refreshed, because both show what this read puts into the
    // cursor.
    aktivitaetenLesen(kontext_.doc);
    if (erstes) {
        grid_->setRecordSource(kontext_.doc.session(), n(kAktivitaeten),
                               {{{}, QStringLiteral("nr"), QStringLiteral("Nr"), false},
                                {{}, QStringLiteral("datum"), QStringLiteral("Datum"), false},
                                {{}, QStringLiteral("uhrzeit"), QStringLiteral("Uhrzeit"), false},
                                {{}, QStringLiteral("text"), QStringLiteral("Text"), false},
                                {{}, QStringLiteral("user"), QStringLiteral("User"), false},
                                {{}, QStringLiteral("erinnerung"), QStringLiteral("erinnerung"), false}});
    }
    grid_->refresh();
    grid_->AutoFit();
    // The right is asked again on each activation, so a change since the page was built shows
    // here.
    loeschen_->setEnabled(aufgabenLoeschenErlaubt());
}

// The cursor's position decides which task is meant. A missing cursor and a list without a current
// row both give 0, which the callers test for with id > 0.
qint64 BelegAktivitaetenSeite::aufgabe() const {
    const db::Cursor* liste = kontext_.doc.session().cursor(n(kAktivitaeten));
    return liste && !liste->eof() ? liste->value(F::aufgaben::auf_nid).toInt() : 0;
}

void BelegAktivitaetenSeite::hinzufuegenClick() {
    // The new task shows with the page's next activation.
    sicher(QStringLiteral("Hinzufügen"), [this] { aufgabeOeffnen(kontext_.doc, 0); });
}

// The list is read again only after a deletion that reports success; a cancelled or refused one
// leaves grid and position alone. The new read is inside the wrapper too, so its failure appears
// under the same title.
void BelegAktivitaetenSeite::loeschenClick() {
    sicher(QStringLiteral("Löschen"), [this] {
        if (const qint64 id = aufgabe(); id > 0 && aufgabeLoeschen(kontext_.doc.session(), id))
            aktivieren(false);
    });
}

void BelegAktivitaetenSeite::bearbeitenClick() {
    sicher(QStringLiteral("Bearbeiten"), [this] {
        if (const qint64 id = aufgabe(); id > 0)
            aufgabeOeffnen(kontext_.doc, id);
    });
}

// Asks for a current row only, not for a task id above 0 as editing and deleting do. The
// attachment text goes on as stored, even when empty.
void BelegAktivitaetenSeite::ablageClick() {
    sicher(QStringLiteral("ELO-Ablage"), [this] {
        const db::Cursor* liste = kontext_.doc.session().cursor(n(kAktivitaeten));
        if (liste && !liste->eof())
            anhangAblegen(kontext_.doc.aufnid, liste->value(F::aufgaben::auf_manhang).toString());
    });
}

void BelegAktivitaetenSeite::archivClick() {
    sicher(QStringLiteral("ELO-Archiv"), [this] {
        db::Cursor& a = kontext_.doc.auftrag();
        // The search starts with the document number, trimmed of padding, and the document's kind.
        const QVariantMap args{{QStringLiteral("csuch"), a.value(F::auftrag::auf_cfaufnr).toString().trimmed()},
                               {QStringLiteral("nstatus"), a.value(F::auftrag::auf_nstatus).toInt()}};
        QVariantMap antwort;
        // Asked before the call, so that an installation without the archive search ends in a
        // notice and nothing is started.
        if (!nav::hasSubsystem(QStringLiteral("elosuche"))) {
            frame::nichtVerfuegbar("elosuche", QStringLiteral("elosuche nicht verfügbar"), frame::IconExclamation,
                                   QStringLiteral("ELO-Archiv"));
            return;
        }
        nav::runSubsystem(QStringLiteral("elosuche"), args, antwort);
    });
}

}  // namespace mivo::sales::forms
