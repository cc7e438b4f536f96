/*
 * Builds the header of the address form and carries out its actions. Text boxes, priority, flags
 * and state group are bound to the address row through the form's binder, while the button
 * handlers reach the same row through the session cursor. A handler that changes the row behind a
 * box therefore has to refresh that box itself. Documents and appointments are preceded by a save;
 * the follow-up and the choice of responsible users work on the row as it stands in the buffer.
 * Failed reads of priorities, state captions or history are reported and leave the header usable.
 */
#include "masters/forms/AdrKopf.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/forms/UserauswahlDialog.h"
#include "masters/AdressAenderungen.h"
#include "masters/AdressWiedervorlage.h"
#include "masters/AdressZustaendige.h"
#include "masters/AdresseFormStand.h"
#include "masters/AdresseKleinmethoden.h"
#include "masters/Kundenstati.h"
#include "masters/forms/AdrVorgang.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardIcons.h"
#include "frame/nav/EntryForms.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::masters {

namespace AD = mivo::fields::adresse;
namespace PR = mivo::fields::prioritaeten;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// One flag of the header. The caption is also the key in schalter and is compared literally when
// the visibility is worked out, so a changed caption has to be changed there too.
struct Schalter {
    const char* text;
    const char* feld;
    const char* tipp;
};
const Schalter kSchalter[] = {
    {"Anfrage", AD::adr_lanfrage, "Es liegt eine aktive Anfrage vor"},
    {"Angebot", AD::adr_langebot, "Es liegt eine aktives Angebot vor"},
    {"Auftrag", AD::adr_lauftrag, "Es liegt eine aktiver Auftrag vor"},
    {"Ordner", AD::adr_lhmappe, "es sind weitere schriftliche Unterlagen vorhanden, die nicht in der EDV erfasst sind"},
    {"Lager", AD::adr_llager, "Bestellungen werden bei dieser Adresse vom Lager abgebucht"},
    {"Eigene", AD::adr_leigen, "Adresse Ihrer eigenen Firma"},
    {"Interne", AD::adr_lintern, "interne Adressen können in der Rechnungsausgangsliste separat ausgewertet werden"},
    {"Mahnung", AD::adr_lmahn, "Der Kunde erhält eine Mahnung"},
};

// Without focus the button stays out of the tab order, and without autoDefault the Return key does
// not press it when the header sits in a dialog.
QPushButton* knopf(QWidget* parent, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The kind of address is read from stand_ once here for the visibility of the flags and the lock
// on dlkont. auffrischen later renews just the two date captions, so a change of kind after
// construction does not reach the rest.
AdrKopf::AdrKopf(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : QWidget(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("kopf"));
    db::DataSession& session = form_.session();
    const QString alias = n(AD::kTable);
    const bool personal = stand_.ntyp == kTypPersonal || stand_.lpersonal;
    // The user with login number 1 alone sees the "Anpassen" button and the flag "Eigene".
    const bool benutzer1 = frame::appContext().user.nuserlogin == 1;
    userPicker = [this](const frame::UserauswahlRequest& r) { return frame::userauswahl(form_.session().database(), r, this); };

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* links = new QVBoxLayout;
    layout->addLayout(links, 1);

    // The buttons.
    auto* knoepfe = new QHBoxLayout;
    anfrage = knopf(this, QStringLiteral("Anfrage"), QStringLiteral("cmdanfrage"));
    angebot = knopf(this, QStringLiteral("Angebot"), QStringLiteral("cmdangebot"));
    auftrag = knopf(this, QStringLiteral("Auftrag"), QStringLiteral("cmdauftrag"));
    termin = knopf(this, QString(), QStringLiteral("cmdtermin"));
    termin->setIcon(ui::standardIcon(*this, QStyle::SP_FileDialogNewFolder));
    termin->setToolTip(QStringLiteral("Neuen Termin anlegen"));
    wiedervorlage = knopf(this, QString(), QStringLiteral("cmdwiedervorlage"));
    wiedervorlage->setIcon(ui::standardIcon(*this, QStyle::SP_FileDialogNewFolder));
    wiedervorlage->setToolTip(QStringLiteral("Neue Wiedervorlage erstellen"));
    historie = knopf(this, QStringLiteral("Historie"), QStringLiteral("cmdhistorie"));
    historie->setIcon(ui::standardIcon(*this, QStyle::SP_FileDialogDetailedView));
    anpassen = knopf(this, QStringLiteral("Anpassen"), QStringLiteral("cmdanpassen"));
    anpassen->setVisible(benutzer1);
    for (QPushButton* b : {anfrage, angebot, auftrag, termin, wiedervorlage, historie, anpassen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    links->addLayout(knoepfe);
    connect(anfrage, &QPushButton::clicked, this, [this] { belegNeu(9); });
    connect(angebot, &QPushButton::clicked, this, [this] { belegNeu(10); });
    connect(auftrag, &QPushButton::clicked, this, [this] { belegNeu(11); });
    connect(termin, &QPushButton::clicked, this, [this] { terminNeu(); });
    connect(wiedervorlage, &QPushButton::clicked, this, [this] { wiedervorlageNeu(); });
    connect(historie, &QPushButton::clicked, this, [this] { historieZeigen(); });
    connect(anpassen, &QPushButton::clicked, this, [] { nav::openEntryForm({QStringLiteral("stati"), {}, true}); });

    // The dates and the responsible users.
    auto* felder = new QGridLayout;
    // Puts the caption in the given column and the box in the next, so each call uses up two grid
    // columns. Both are returned because the captions of the contact dates change later.
    // ClickFocus lets the mouse enter the box while Tab passes it by.
    auto box = [&](const char* feld, const QString& titel, int zeile, int spalte, bool nurLesen = false) {
        auto* label = new QLabel(titel, this);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        b->setFocusPolicy(Qt::ClickFocus);
        form_.binder().bind(*b, alias, n(feld));
        b->setLocked(nurLesen);
        felder->addWidget(label, zeile, spalte);
        felder->addWidget(b, zeile, spalte + 1);
        return std::pair{label, b};
    };
    dtermin = box(AD::adr_dtermin, QStringLiteral("Termin:"), 0, 0).second;
    dwvl = box(AD::adr_dwvl, QStringLiteral("Wiedervorlage:"), 1, 0).second;
    std::tie(dekontLabel, dekont) = box(AD::adr_dekont, QStringLiteral("Erster Kontakt:"), 0, 2);
    std::tie(dlkontLabel, dlkont) = box(AD::adr_dlkont, QStringLiteral("Letzter Kontakt:"), 1, 2);
    // For an employee this field carries the leaving date and can be typed; for other addresses
    // the last contact is display only.
    dlkont->setLocked(!personal);
    czustaendig = box(AD::adr_czustaendig, QStringLiteral("Zuständig 2:"), 0, 4, true).second;
    zustaendigWahl = knopf(this, QString(), QStringLiteral("cmdzustaendig"));
    zustaendigWahl->setIcon(ui::standardIcon(*this, QStyle::SP_FileDialogContentsView));
    zustaendigWahl->setToolTip(QStringLiteral("Zuständige wählen"));
    // "Zuständig 2" occupies columns 4 and 5, which leaves 6 for its button; the next caption
    // starts at 7.
    felder->addWidget(zustaendigWahl, 0, 6);
    connect(zustaendigWahl, &QPushButton::clicked, this, [this] { zustaendigeWaehlen(); });
    lieferzeit = box(AD::adr_clieferzeit, QStringLiteral("Standardlieferzeit ( Tage ):"), 1, 4).second;
    dlumsatz = box(AD::adr_dlumsatz, QStringLiteral("Letzter Umsatz:"), 0, 7, true).second;
    felder->addWidget(new QLabel(QStringLiteral("Priorität"), this), 1, 7);
    prioritaet = new ui::BaseCombo(this);
    prioritaet->setObjectName(n(AD::adr_nprio));
    prioritaet->setFocusPolicy(Qt::NoFocus);
    // If the priorities cannot be read, the error is reported and the combo stays without its
    // list, but the rest of the header is still built.
    try {
        session.select(QStringLiteral("curprioritaeten"),
                       db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = ", PR::pri_ctext, PR::pri_nid, PR::kTable) +
                           session.database().falseLiteral() + db::sqlText(u" ORDER BY {}", PR::pri_nid));
        prioritaet->setRowSource(session, QStringLiteral("curprioritaeten"), n(PR::pri_ctext), n(PR::pri_nid));
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("PRIORITAET"), std::current_exception(), QStringLiteral("kopf"));
    }
    form_.binder().bind(*prioritaet, alias, n(AD::adr_nprio));
    felder->addWidget(prioritaet, 1, 8);
    // The linked address through a second alias, so that the form's own row stays where it is;
    // type-ahead offers addresses filed under customers or in folders shown everywhere.
    felder->addWidget(new QLabel(QStringLiteral("Tos Adresse"), this), 2, 0);
    tosadr = new ui::BaseComboText(this);
    tosadr->setObjectName(n(AD::adr_ntosadr));
    tosadr->settings.ntype = 1;
    tosadr->settings.subtype = 1;
    tosadr->settings.ctable = QStringLiteral("adresse_tos");
    tosadr->settings.canzeigefeld = n(AD::adr_cmatch);
    form_.binder().bind(*tosadr, alias, n(AD::adr_ntosadr));
    // Init comes after the settings and the binding, so that it finds both in place; anything set
    // later would be missing when it runs.
    tosadr->Init();
    felder->addWidget(tosadr, 2, 1, 1, 3);
    links->addLayout(felder);

    // The flags.
    auto* zeile = new QHBoxLayout;
    // True for a contact view, for an address with a parent and for one with a head office; an id
    // of 0 means there is none.
    const bool kontaktOderFiliale = stand_.ansicht != AdressAnsicht::Normal || stand_.nparent != 0 || stand_.nzentrale != 0;
    for (const Schalter& s : kSchalter) {
        const QString text = QString::fromUtf8(s.text);
        auto* c = new ui::BaseCheckBox(text, this);
        c->setObjectName(n(s.feld));
        c->setToolTip(QString::fromUtf8(s.tipp));
        c->setFocusPolicy(Qt::NoFocus);
        form_.binder().bind(*c, alias, n(s.feld));
        const bool nichtPersonal = text == u"Anfrage" || text == u"Angebot" || text == u"Auftrag" || text == u"Lager";
        // The general rule comes first and the two special captions then override it. For an
        // employee opened by user 1 this leaves "Ordner", "Eigene" and "Mahnung"; any other user
        // sees "Ordner" and "Mahnung".
        bool sichtbar = !(personal && nichtPersonal);
        if (text == u"Eigene")
            sichtbar = benutzer1;
        if (text == u"Interne")
            sichtbar = !personal && !kontaktOderFiliale;
        // A hidden flag is still created, bound and entered in schalter, so looking one up by
        // caption does not depend on its visibility.
        c->setVisible(sichtbar);
        if (text == u"Eigene")
            connect(c, &ui::BaseCheckBox::userChanged, this, [this] { form_.binder().refresh(); });
        schalter.insert(text, c);
        zeile->addWidget(c);
    }
    zeile->addStretch(1);
    links->addLayout(zeile);

    // The state group: captions of the customer states, each choice journalled.
    status = new ui::BaseOptGrp(QStringLiteral("Status"), this);
    status->setObjectName(n(AD::adr_nstatus));
    std::array<QString, 6> titel;
    // A failed read leaves the six captions empty, and the loop below then falls back to numbers.
    try {
        titel = statusBeschriftungen(session.database());
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("STATUS"), std::current_exception(), QStringLiteral("kopf"));
    }
    for (int i = 0; i < 6; ++i) {
        // An empty caption still gets its button, labelled with its position: an empty titel[2]
        // shows as "3". Skipping it would shift the states behind it.
        QRadioButton* b = status->addOption(titel[std::size_t(i)].isEmpty() ? QString::number(i + 1) : titel[std::size_t(i)]);
        b->setFocusPolicy(Qt::NoFocus);
        // The buttons are watched as well as the group, since the pointer can enter either.
        b->installEventFilter(this);
    }
    status->layout()->setSpacing(0);
    status->installEventFilter(this);
    form_.binder().bind(*status, alias, n(AD::adr_nstatus));
    connect(status, &ui::BaseOptGrp::userChanged, this, [this] {
        const int wahl = status->value();
        // The value counts from 1 and the list from 0, so state 3 is buttons[2]. This relies on
        // the buttons being listed in the order they were added. A value outside the range is
        // journalled with an empty text.
        const QList<QRadioButton*> buttons = status->findChildren<QRadioButton*>();
        const QString text = wahl >= 1 && wahl <= buttons.size() ? buttons[wahl - 1]->text() : QString();
        journal(form_.session(), stand_, 1, text);
    });
    layout->addWidget(status);
    // The labels were created with the customer wording; this call switches them if the address is
    // an employee.
    auffrischen();
}

void AdrKopf::auffrischen() {
    const bool personal = stand_.ntyp == kTypPersonal || stand_.lpersonal;
    dekontLabel->setText(personal ? QStringLiteral("Eintrittsdatum") : QStringLiteral("Erster Kontakt:"));
    dlkontLabel->setText(personal ? QStringLiteral("Austrittsdatum") : QStringLiteral("Letzter Kontakt:"));
}

// Reads the state history each time the pointer enters the group or one of its direct children, so
// the tooltip includes choices journalled since the last visit. The event is then passed to the
// base class, and the widgets react to it as usual.
bool AdrKopf::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter && (watched == status || watched->parent() == status)) {
        // The state history as the tooltip of the group and of its buttons.
        QString tipp;
        // A failed read just gives an empty tooltip; moving the mouse should not bring up an error
        // message.
        try {
            tipp = toolshow(form_.session(), stand_, 1);
        } catch (const std::exception&) {
        }
        status->setToolTip(tipp);
        for (QRadioButton* b : status->findChildren<QRadioButton*>())
            b->setToolTip(tipp);
    }
    return QWidget::eventFilter(watched, event);
}

// The address id is taken from stand_ after the save, so the document gets the id valid at that
// point. False can mean a failed save as well as a negative answer from neu_vorgang.
bool AdrKopf::belegNeu(int nstatus) {
    if (!form_.speichern())
        return false;
    return neu_vorgang(form_.session().database(), stand_.nadrid, nstatus);
}

// Goes through saveall, not speichern as belegNeu does; if it fails, the entry form is not opened.
// The new appointment receives the address id as its last argument, and the bound boxes are
// refreshed afterwards.
void AdrKopf::terminNeu() {
    if (!form_.saveall())
        return;
    nav::openEntryForm({QStringLiteral("aufgab"), {0, 0, QVariant(), QVariant(), 1, stand_.nadrid}});
    form_.binder().refresh();
}

// Nothing is saved here: the follow-up is made from the buffered address row, and without a
// current row the click does nothing.
void AdrKopf::wiedervorlageNeu() {
    db::Cursor* adr = form_.session().cursor(n(AD::kTable));
    if (!adr || adr->eof())
        return;
    try {
        wiedervorlageErstellen(form_.session(), *adr, frame::appContext().user.nuserlogin);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("WIEDERVORLAGE"), std::current_exception(), QStringLiteral("wiedervorlage"));
    }
    // Runs after an error too, so the box shows whatever the row holds in either case.
    dwvl->refreshFromCursor();
}

void AdrKopf::historieZeigen() {
    try {
        // Has to run before the grid is attached to curhistorie. If it fails, the method ends
        // without opening the window or touching one already open.
        adressAenderungen(form_.session(), stand_.nadrid);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("HISTORIE"), std::current_exception(), QStringLiteral("historie"));
        return;
    }
    // The window is created on first use and then kept. Closing it merely hides it, so the pointer
    // stays valid, and as a child of the header it is destroyed together with it.
    if (!historieFenster_) {
        auto* d = new QDialog(this);
        d->setObjectName(QStringLiteral("historie"));
        d->setWindowTitle(QStringLiteral("Historie"));
        auto* l = new QVBoxLayout(d);
        auto* grid = new ui::BaseGrid(d, true);
        grid->setObjectName(QStringLiteral("grid1"));
        l->addWidget(grid);
        d->resize(760, 420);
        historieFenster_ = d;
    }
    auto* grid = historieFenster_->findChild<ui::BaseGrid*>(QStringLiteral("grid1"));
    // Set on every call, not just at creation, so a window that is still open shows the newly read
    // changes.
    grid->setRecordSource(form_.session(), QStringLiteral("curhistorie"),
                          {{QStringLiteral("dupdated"), QStringLiteral("dupdated"), QStringLiteral("Geändert am")},
                           {QStringLiteral("cuser"), QStringLiteral("cuser"), QStringLiteral("Benutzer")},
                           {QStringLiteral("ctable"), QStringLiteral("ctable"), QStringLiteral("Tabelle")},
                           {QStringLiteral("changes"), QStringLiteral("changes"), QStringLiteral("Änderungen")},
                           {QStringLiteral("crechner"), QStringLiteral("crechner"), QStringLiteral("Rechner")}});
    grid->AutoFit();
    historieFenster_->show();
    historieFenster_->raise();
}

void AdrKopf::zustaendigeWaehlen() {
    db::Cursor* adr = form_.session().cursor(n(AD::kTable));
    if (!adr || adr->eof())
        return;
    frame::UserauswahlRequest r;
    r.kind = 1;  // person kinds 0 and 1
    r.noGroups = true;
    r.multiple = true;
    // The codes already in the field are handed to the picker as the current selection.
    r.cseluser = adr->value(n(AD::adr_czustaendig)).toString().trimmed();
    r.restrictToUser = 0;
    const std::optional<frame::UserauswahlAnswer> a = userPicker(r);
    // No answer and a cancelled answer are treated alike: the row keeps its old users.
    if (!a || a->labort)
        return;
    // The limit is the width of the database field. A width of 50 gives 50; a width of 0 or less
    // falls back to 30.
    const int breite = form_.session().tableMeta(n(AD::kTable)).field(n(AD::adr_czustaendig))->width;
    const Zustaendige z = zustaendigeKuerzen(a->cseluser, breite > 0 ? breite : 30);
    // The codes and the user number come from the same answer and are written together, so the two
    // fields stay in step.
    adr->setValue(n(AD::adr_czustaendig), db::Value(z.codes));
    adr->setValue(n(AD::adr_nperid2), db::Value(a->nuser));
    // The value went directly into the cursor, past the locked box, which therefore has to be told
    // to read it again.
    czustaendig->refreshFromCursor();
    // The codes that fitted are already in the row by now; the message names those that were left
    // out.
    if (!z.weggelassen.isEmpty())
        frame::basemsgbox(QStringLiteral("Nicht alle Zuständigen passen in das Feld „Zuständig 2“; nicht übernommen: %1")
                              .arg(z.weggelassen.join(QStringLiteral(", "))),
                          frame::IconExclamation, QStringLiteral("Zuständig"));
}

}  // namespace mivo::masters
