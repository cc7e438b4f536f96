/*
 * Builds the column of command buttons beside a purchase document and runs the command behind each
 * click. A click goes through ausfuehren(), which has the document checked or saved by way of the
 * form and then opens the follow-up form or dialog. The form's aufgefrischt signal brings control
 * back to auffrischen(), which shows and enables the buttons anew. The column keeps no copy of the
 * document: it reads the form's session cursors, its stand() and the shared navigation context.
 * Take-over dialogs report a new document through uebernahmeergebnis(), which is emptied before
 * such a dialog and read after it.
 */
#include "purchase/commands/forms/BestellBefehle.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "frame/procs/WebLinks.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"
#include "purchase/BestellJournal.h"
#include "purchase/BestellOeffnen.h"
#include "purchase/PurchaseDocument.h"
#include "purchase/Uebernahmeergebnis.h"
#include "purchase/commands/Beistellschein.h"
#include "purchase/commands/Freigabe.h"
#include "purchase/commands/InternerBeleg.h"
#include "purchase/commands/Preisvergleich.h"
#include "purchase/forms/BestellForm.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::purchase::commands::forms {

namespace F = mivo::fields;
namespace S = F::bestell;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }
const QString kBestell = QString::fromLatin1(S::kTable);

// The dialog lives in a function-local static, so it exists at first use whatever the order in
// which the program's static objects are set up. setDruckdialog() assigns over it through the
// returned reference; until then the default runs the print dialog modally over the active window.
Druckdialog& druckdialog() {
    static Druckdialog dialog = [](db::DataSession& session, const sales::print::DruckAufruf& aufruf) {
        sales::print::DruckDialog d(session, aufruf, sales::print::cursorerstellen, QApplication::activeWindow());
        // When oeffnen() says no, no dialog runs, and the caller carries on as after a closed one.
        if (d.oeffnen())
            d.exec();
    };
    return dialog;
}
// The lambda looks at the dialog at the moment it is called, so a dialog set later is seen, and an
// empty function handed to setDruckdialog() gives false.
const hooks::Declaration kHooks("purchase::commands::forms", {{"druckdialog", [] { return static_cast<bool>(druckdialog()); }}});

// The order here is the order of the buttons from top to bottom. A command left out gets no
// button, and knopf() returns nullptr for it; a new entry also needs its case in ausfuehren().
constexpr Befehl kFolge[] = {Befehl::Drucken,      Befehl::Email,          Befehl::Ruecksendung,     Befehl::Bestellung,
                             Befehl::Wiedervorlage, Befehl::WeiterePreis,  Befehl::Wareneingang,     Befehl::Rgpruefung,
                             Befehl::Preisanfrage, Befehl::Lageranforderung, Befehl::Abrufbestellung, Befehl::BeistellLs,
                             Befehl::IntAuftrag,     Befehl::IntAnfrage,       Befehl::Speichern,        Befehl::Preisvergleich};

}  // namespace

void setDruckdialog(Druckdialog dialog) { druckdialog() = std::move(dialog); }

// The type code comes from the document's kind through mailtyp() or drucktyp(), so a kind can be
// available for one way and not for the other. The kind is looked up before `curerg` is created: a
// refused call leaves the session's cursors as they were.
std::optional<sales::print::DruckAufruf> druckAufruf(db::DataSession& session, Befehl befehl) {
    db::Cursor& c = *session.cursor(kBestell);
    const bool mail = befehl == Befehl::Email;
    const int art = int(c.value(n(S::bes_nstatus)).toInt());
    const std::optional<int> typ = mail ? mailtyp(art) : drucktyp(art);
    if (!typ) {
        frame::basemsgbox(QStringLiteral("Nicht verfügbar"));
        return std::nullopt;
    }
    std::vector<db::FieldMeta> felder{{QStringLiteral("auswahl"), db::FieldType::Logical, 1, 0, {}, {}},
                                      {QStringLiteral("interne_id"), db::FieldType::Integer, 4, 0, {}, {}},
                                      {QStringLiteral("interne_adrid"), db::FieldType::Integer, 4, 0, {}, {}},
                                      {QStringLiteral("interne_adrid2"), db::FieldType::Integer, 4, 0, {}, {}}};
    // The field and its value further down hang on the same condition. Setting interne_aufid for a
    // mail would address a column the cursor does not have.
    if (!mail)
        felder.push_back({QStringLiteral("interne_aufid"), db::FieldType::Integer, 4, 0, {}, {}});
    db::Cursor& erg = session.createCursor(QStringLiteral("curerg"), felder);
    erg.append();
    erg.setValue(QStringLiteral("auswahl"), true);
    erg.setValue(QStringLiteral("interne_id"), c.id());
    erg.setValue(QStringLiteral("interne_adrid"), c.value(n(S::bes_nadrid)).toInt());
    erg.setValue(QStringLiteral("interne_adrid2"), c.value(n(S::bes_nadrid3)).toInt());
    if (!mail)
        erg.setValue(QStringLiteral("interne_aufid"), c.value(n(S::bes_naufid)).toInt());
    erg.first();
    sales::print::DruckAufruf aufruf;
    aufruf.typ = *typ;
    aufruf.nid = c.id();
    if (mail)
        aufruf.nprtype = 3;
    return aufruf;
}

// The form's data page must be built before this runs, because the release box and the credit note
// controls are looked up by object name among the form's children. The buttons get their visible
// and enabled state only with the next aufgefrischt signal.
BestellBefehle::BestellBefehle(purchase::forms::BestellForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("befehle"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 0, 2, 0);
    v->setSpacing(3);
    // The kind is read once for the captions; a later refresh changes what is shown and enabled,
    // not the text of a button.
    const int art = form.stand().nstatus;
    for (Befehl b : kFolge) {
        auto* k = new ui::BaseButton(caption(b, art), this);
        k->setMinimumWidth(110);
        if (b == Befehl::WeiterePreis)
            k->setToolTip(QStringLiteral("Stellen Sie die Preisanfrage an weitere Lieferanten"));
        v->addWidget(k);
        knoepfe_.emplace_back(b, k);
        // The command is captured by value, since the loop variable is gone when the click comes.
        connect(k, &QPushButton::clicked, this, [this, b] { ausfuehren(b); });
    }
    v->addStretch(1);
    // The release mark of the data page writes its journal entry and value when clicked.
    if (auto* frei = form.findChild<ui::BaseCheckBox*>(n(S::bes_lfrei)))
        connect(frei, &QCheckBox::clicked, this, [this] { freigabeGeklickt(); });
    // On mouse entry the release and the expected credit note show their journal history.
    for (const char* feld : {S::bes_lfrei, S::bes_lgs})
        for (QWidget* w : form.findChildren<QWidget*>(n(feld)))
            w->installEventFilter(this);
    connect(&form, &purchase::forms::BestellForm::aufgefrischt, this, [this] { auffrischen(); });
}

// The history is read again on every mouse entry, so it includes entries written since the last
// one. The event then goes on to the base class and is not swallowed.
bool BestellBefehle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter)
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            // The filter is installed for two field names only, so whatever is not the release is
            // the expected credit note.
            const int art = w->objectName() == n(S::bes_lfrei) ? kJournalFreigabe : kJournalGutschriftErwartet;
            const qint64 besid = form_.session().cursor(kBestell)->id();
            // Carriage returns become line feeds for the tooltip: "A\rB\r" ends up as "A" over
            // "B", the last break trimmed away. With id 0 the journal is not asked and an old
            // tooltip is cleared.
            w->setToolTip(besid ? positionsJournalText(form_.session().database(), besid, art).replace(u'\r', u'\n').trimmed() : QString());
        }
    return QWidget::eventFilter(watched, event);
}

ui::BaseButton* BestellBefehle::knopf(Befehl befehl) const {
    for (const auto& [b, k] : knoepfe_)
        if (b == befehl)
            return k;
    return nullptr;
}

// Gathers in one value what sichtbar() and aktiv() decide by, so all buttons of one refresh are
// judged on the same state. The flags come from the buffered row, not from a new query.
BefehlsLage BestellBefehle::lage() const {
    db::Cursor& c = *form_.session().cursor(kBestell);
    BefehlsLage l;
    l.nstatus = form_.stand().nstatus;
    l.erledigt = c.value(n(S::bes_lerledigt)).toBool();
    l.berechnet = c.value(n(S::bes_lueber)).toBool();
    l.rechtWareneingang = frame::berechtigung(form_.stand().ckey, 32);
    l.firmalogin = frame::appContext().run.cfirmalogin;
    l.hatNummer = !c.value(n(S::bes_nextid)).toString().trimmed().isEmpty();
    l.lesend = form_.lreadonly();
    return l;
}

void BestellBefehle::auffrischen() {
    const BefehlsLage l = lage();
    for (const auto& [b, k] : knoepfe_) {
        k->setVisible(sichtbar(b, l));
        k->setEnabled(aktiv(b, l));
    }
}

// Only rows the cursor shows are counted: three buffered rows that are all hidden give 0 and the
// message. A missing cursor counts as no positions too.
bool BestellBefehle::positionen(const QString& meldung, int symbol) {
    db::Cursor* p = form_.session().cursor(QString::fromLatin1(kPositionen));
    int lebend = 0;
    for (int row = 0; p && row < p->rowCount(); ++row)
        if (p->isVisible(row))
            ++lebend;
    if (lebend > 0)
        return true;
    frame::basemsgbox(meldung, symbol);
    return false;
}

// A case that ends in break has the form refreshed afterwards. A case that returns has either
// stopped early or leaves the form to the method it called, as beistellschein() refreshes or
// closes it by itself.
void BestellBefehle::ausfuehren(Befehl befehl) {
    frame::geschuetzt(caption(befehl, form_.stand().nstatus), [&] {
        db::Cursor& c = *form_.session().cursor(kBestell);
        switch (befehl) {
        case Befehl::Drucken:
        case Befehl::Email:
            drucken(befehl);
            break;
        case Befehl::Ruecksendung:
        case Befehl::Bestellung:
        case Befehl::Preisanfrage:
        case Befehl::Lageranforderung:
        case Befehl::Abrufbestellung:
            folgebeleg(befehl);
            break;
        case Befehl::Wiedervorlage: {
            // Kind 2: a purchase document; the caption (number and kind) is the follow-up's title.
            QVariantMap antwort;
            nav::runSubsystem(QStringLiteral("wvl"), {{QStringLiteral("id"), c.id()},
                                                      {QStringLiteral("typ"), 2},
                                                      {QStringLiteral("adrid"), c.value(n(S::bes_nadrid)).toInt()},
                                                      {QStringLiteral("titel"), form_.windowTitle()}},
                              antwort);
            break;
        }
        case Befehl::WeiterePreis:
            // The delivery date is checked first, so nothing is saved when that check fails. The
            // next form is handed only the id, hence the save before it opens.
            if (!form_.dokument().liefertermin() || !form_.dokument().speichern())
                return;
            nav::openEntryForm({QStringLiteral("mehrerelieferanten"), {c.id()}, true});
            if (form_.stand().nstatus == 1)
                form_.lieferantenKnoepfeNeu();
            // Read again before the refresh below draws the list; the cursor would otherwise keep
            // its rows from before the dialog.
            form_.session().cursor(QString::fromLatin1(kPositionen))->requery();
            break;
        case Befehl::Speichern:
            form_.dokument().speichern();
            break;
        case Befehl::Wareneingang:
            if (form_.dokument().speichern())
                nav::openEntryForm({QStringLiteral("wareneingang"), {c.id()}, false});
            break;
        case Befehl::Rgpruefung:
            if (form_.dokument().speichern())
                nav::openEntryForm({QStringLiteral("rechnungspruefung"), {c.id()}, true});
            break;
        case Befehl::BeistellLs:
            beistellschein();
            return;
        case Befehl::Preisvergleich:
            preisvergleich();
            return;
        case Befehl::IntAuftrag:
        case Befehl::IntAnfrage:
            internerBeleg(befehl);
            return;
        }
        form_.auffrischen();
    });
}

void BestellBefehle::drucken(Befehl befehl) {
    db::Cursor& c = *form_.session().cursor(kBestell);
    // The duty to enter a subject holds for printing, not for mail. It is checked before the save,
    // so a refused print leaves the stored document untouched.
    if (befehl == Befehl::Drucken && frame::getglobsetting(QStringLiteral("Pflichteingabe Betreff"), QStringLiteral("0")).trimmed() == u"1" &&
        c.value(n(S::bes_cbetreff)).toString().trimmed().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Betreff ein"), frame::IconInformation, QStringLiteral("Betreff fehlt"));
        return;
    }
    form_.hinweiseZu();
    if (!form_.dokument().speichern2())
        return;
    frame::NavContext& nav = frame::appContext().nav;
    // Noted before the call, because akt_ntyp is overwritten with the type code of the print a few
    // lines on.
    const int vorher = nav.akt_ntyp;
    const std::optional<sales::print::DruckAufruf> aufruf = druckAufruf(form_.session(), befehl);
    if (!aufruf)
        return;
    nav.akt_ckey = form_.stand().ckey;
    nav.akt_ntyp = aufruf->typ;
    druckdialog()(form_.session(), *aufruf);
    // The mail keeps the type code it was sent under.
    if (befehl == Befehl::Drucken)
        nav.akt_ntyp = vorher;
    form_.session().cursor(QString::fromLatin1(kPositionen))->requery();
}

// Each command has its own way to a stored document: a return needs vorBuchung(), a price request
// vorBuchung() and speichern(), an order the delivery date check and speichern(), the others
// speichern() alone. Positions are counted only then, so a document without any is stored although
// no follow-up is made.
void BestellBefehle::folgebeleg(Befehl befehl) {
    PurchaseDocument& doc = form_.dokument();
    bool gespeichert = false;
    if (befehl == Befehl::Ruecksendung || befehl == Befehl::Preisanfrage)
        gespeichert = form_.vorBuchung() && (befehl == Befehl::Ruecksendung || doc.speichern());
    else if (befehl == Befehl::Bestellung) {
        form_.hinweiseZu();
        gespeichert = doc.liefertermin() && doc.speichern();
    } else
        gespeichert = doc.speichern();
    if (!gespeichert || !positionen())
        return;
    const std::optional<Folgeaufruf> a = folgeaufruf(befehl, form_.stand().typ);
    db::Cursor& c = *form_.session().cursor(kBestell);
    // Emptied first: a dialog left without a result would otherwise hand back the document of an
    // earlier take-over.
    uebernahmeergebnis() = {};
    QVariantList args{c.id(), a->ziel};
    if (a->dritter)
        args << a->dritter;
    if (!nav::openEntryForm({QStringLiteral("posueber2"), args, true}))
        return;
    const Uebernahmeergebnis e = uebernahmeergebnis();
    if (e.labort || e.nbestell == 0)
        return;
    neuenOeffnen(e.nbestell, e.ckey);
}

// The folder key travels in the shared navigation context, where umgebung() of BestellForm picks
// it up. This form is cancelled last, after the new one has been opened.
void BestellBefehle::neuenOeffnen(qint64 besid, const QString& ckey) {
    frame::appContext().nav.akt_ckey = ckey;
    nav::openEntryForm({QStringLiteral("bestell"), {besid, -1}, false});
    form_.cancelClick();
}

void BestellBefehle::beistellschein() {
    if (!form_.dokument().speichern() || !positionen(QStringLiteral("Keine Positionene"), frame::IconStop))
        return;
    db::Cursor& c = *form_.session().cursor(kBestell);
    // With a note already there, the list `ubestell` opens; otherwise `posueber_beistell` makes
    // the first one. Both take the order and the folder key.
    const bool vorhanden = !beistellscheine(form_.session().database(), c.id()).empty();
    uebernahmeergebnis() = {};
    nav::openEntryForm({vorhanden ? QStringLiteral("ubestell") : QStringLiteral("posueber_beistell"), {c.id(), form_.stand().ckey}, true});
    const Uebernahmeergebnis e = uebernahmeergebnis();
    if (!e.labort && e.nbestell != 0)
        neuenOeffnen(e.nbestell, e.ckey);
    else
        form_.auffrischen();
}

void BestellBefehle::preisvergleich() {
    if (!form_.vorBuchung())
        return;
    db::Cursor& c = *form_.session().cursor(kBestell);
    QString name = c.value(n(S::bes_nextid)).toString().trimmed();
    // Everything but ASCII letters, digits, underscore and hyphen becomes an underscore: number "B
    // 24/017" with id 532 gives Preisvergleich_B_24_017_532.xlsx. This also removes any percent
    // sign, which the second arg() could take for a place marker.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString datei = QDir(QDir::tempPath()).filePath(QStringLiteral("Preisvergleich_%1_%2.xlsx").arg(name).arg(c.id()));
    // Qualified, because the method of the same name hides the free function.
    const PreisvergleichErgebnis e = commands::preisvergleich(form_.session().database(), c.id(), datei);
    if (!e.ok()) {
        frame::basemsgbox(e.fehler, frame::IconStop, QStringLiteral("Preisvergleich"));
        return;
    }
    // The workbook opens in the spreadsheet program; the file stays for the user to save elsewhere.
    if (!frame::openUrl(QUrl::fromLocalFile(datei)))
        frame::basemsgbox(QStringLiteral("Die Tabelle wurde unter %1 gespeichert; sie ließ sich nicht öffnen.").arg(datei), frame::IconInformation,
                          QStringLiteral("Preisvergleich"));
}

void BestellBefehle::internerBeleg(Befehl befehl) {
    form_.hinweiseZu();
    if (!form_.vorBuchung() || !positionen())
        return;
    const bool auftrag = befehl == Befehl::IntAuftrag;
    QVariantMap antwort;
    // The choice counts only if the subsystem ran and reported no abort. An empty folder key is
    // then treated like no choice.
    const bool gewaehlt = nav::runSubsystem(QStringLiteral("ordner"), {{QStringLiteral("typ"), auftrag ? 11 : 9}}, antwort) &&
                          !antwort.value(QStringLiteral("labort")).toBool();
    const QString ckey = antwort.value(QStringLiteral("ckey")).toString().trimmed();
    if (!gewaehlt || ckey.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::IconStop);
        return;
    }
    db::Cursor& c = *form_.session().cursor(kBestell);
    const InternerBelegErgebnis e =
        commands::internerBeleg(form_.session(), c.id(), auftrag ? InternerBelegArt::Auftrag : InternerBelegArt::Anfrage, ckey);
    if (!e.aufid) {
        frame::basemsgbox(e.fehler, frame::IconStop);
        return;
    }
    frame::NavContext& nav = frame::appContext().nav;
    // The chosen folder is current only while the sales document's form is being opened;
    // afterwards the purchase folder is put back.
    const QString vorher = nav.akt_ckey;
    nav.akt_ckey = ckey;
    nav.akt_nid = e.aufid;
    nav::openEntryForm({QStringLiteral("auftrag"), {e.aufid, antwort.value(QStringLiteral("nwohin")).toLongLong()}, false});
    nav.akt_ckey = vorher;
    form_.cancelClick();
}

void BestellBefehle::freigabeGeklickt() {
    frame::geschuetzt(QStringLiteral("Freigabe"), [&] {
        db::Cursor& c = *form_.session().cursor(kBestell);
        // A new document is numbered and stored first: the value is that of the stored positions.
        if (!form_.vorBuchung())
            return;
        // Reached only after vorBuchung() succeeded, so no journal entry is written for a document
        // that could not be numbered or saved.
        freigabeGeaendert(form_.session().database(), c, c.value(n(S::bes_lfrei)).toBool());
        form_.auffrischen();
    });
}

}  // namespace mivo::purchase::commands::forms
