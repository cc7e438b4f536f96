// The address list's members: serial letters and bulk mail, the contact exports, new customer
// numbers, follow-ups and the import of an address file.
#include "frame/forms/Dateiwahl.h"
#include "navigator/ToolbarMembers.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "masters/exchange/Kontaktordner.h"
#include "masters/exchange/Kundennummern.h"
#include "masters/exchange/Serienbrief.h"
#include "masters/exchange/VcardKarten.h"
#include "masters/exchange/Wiedervorlagen.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/DataSession.h"
#include "ui/base/Fortschritt.h"
#include "navigator/EntryCommands.h"
#include "navigator/EntryRunWindow.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/lists/ResultSet.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace mivo::navigator {

namespace {

const QString kMivo = QStringLiteral("mivo");

// Looked up anew on each call, so nothing here keeps a reference across a change of tenant. A
// tenant with a database must be set, because the pointer is dereferenced directly.
db::Database& datenbank() { return *frame::appContext().tenant.database; }

// List type 1 is the address list. This is the visibility rule for the three members that act on
// the list itself: renumbering, follow-up and import.
bool adressliste(const ToolbarContext& c) { return c.akt_typ == 1; }

QVariantList alsListe(const std::vector<qint64>& ids) {
    QVariantList out;
    for (qint64 id : ids)
        out << id;
    return out;
}

// The marked rows with their position in the list and their columns.
std::vector<masters::exchange::Listenzeile> markierteZeilen(EntryCommands& c) {
    // Walks the list rather than the marks, so the result is in list order whatever order the rows
    // were marked in. The position counts from 1 and includes unmarked rows: with ids 7, 9, 12
    // shown and 12 and 7 marked, the result is 7 at position 1 and 12 at position 3. Marked ids
    // that the list does not show drop out, and without a result set the answer is empty.
    std::vector<masters::exchange::Listenzeile> out;
    const lists::ResultSet* rows = c.area().rows();
    const std::vector<qint64> marked = c.marked();
    if (!rows)
        return out;
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (std::find(marked.begin(), marked.end(), rows->id(r)) == marked.end())
            continue;
        masters::exchange::Listenzeile z{rows->id(r), r + 1, {}};
        for (int col = 0; col < rows->names().size(); ++col)
            z.spalten.insert(rows->names().at(col), rows->value(r, col));
        out.push_back(std::move(z));
    }
    return out;
}

// True means the user has already been told that nothing is marked, so a caller just returns
// without a message of its own.
bool nichtsMarkiert(EntryCommands& c) {
    if (!c.marked().empty())
        return false;
    frame::basemsgbox(QStringLiteral("Keine Auswahl"), frame::IconExclamation, kMivo);
    return true;
}

// Works in three stages: serienbriefDaten sorts the marked rows, the user may win back addresses
// set aside in ohneBrief, and briefe turns the final choice into the rows of the form. The form is
// opened last, so leaving at any earlier stage opens no letter.
void serienbrief(EntryCommands& c) {
    const QString form = QStringLiteral("serbrief");
    // Without the mail merge the pick list would be asked for nothing.
    if (!nav::entryFormRegistered(form)) {
        frame::basemsgbox(nav::notAvailableText(form), frame::IconExclamation, kMivo);
        return;
    }
    if (nichtsMarkiert(c))
        return;
    masters::exchange::Serienbriefdaten daten = masters::exchange::serienbriefDaten(datenbank(), markierteZeilen(c));
    if (!daten.ohneBrief.empty()) {
        // Each address that is to get no letter is offered unticked, so writing to it takes a
        // deliberate tick.
        QVariantList angebot;
        for (const auto& z : daten.ohneBrief)
            angebot << QVariantMap{{QStringLiteral("adrid"), z.adrid}, {QStringLiteral("stans"), z.stans},
                                   {QStringLiteral("Anschrift"), z.anschrift}, {QStringLiteral("auswahl"), false}};
        QVariantMap antwort;
        const QString text = QStringLiteral("Sie haben %1 Anschriften ausgewählt, die keine Serienbriefe erhalten sollen\r"
                                            "Sie können hier die Adressen auswählen, die Sie dennoch anschreiben möchten !")
                                 .arg(daten.ohneBrief.size());
        // A picker that did not run and one left with labort both end the whole serial letter,
        // including the addresses that were not in question.
        if (!nav::runSubsystem(QStringLiteral("auswahl"),
                          {{QStringLiteral("modus"), 1}, {QStringLiteral("caption"), QStringLiteral("Kein Serienbrief")},
                           {QStringLiteral("text"), text}, {QStringLiteral("spalten"), QStringList{QStringLiteral("Anschrift")}},
                           {QStringLiteral("zeilen"), angebot}},
                          antwort) ||
            antwort.value(QStringLiteral("labort")).toBool())
            return;
        // The answer is matched to ohneBrief by position, not by adrid, so the picker has to
        // return its rows in the order they were offered. If it returns fewer, say 2 of 5, the
        // last three keep the choice they had.
        const QVariantList gewaehlt = antwort.value(QStringLiteral("zeilen")).toList();
        for (int i = 0; i < int(daten.ohneBrief.size()) && i < gewaehlt.size(); ++i)
            daten.ohneBrief[std::size_t(i)].auswahl = gewaehlt.at(i).toMap().value(QStringLiteral("auswahl")).toBool();
    }
    QVariantList zeilen;
    // Has to come after the ticks are copied back, because briefe reads them from daten.
    for (const auto& z : masters::exchange::briefe(daten)) {
        // Starts from the list's own columns and then inserts the three letter fields. Insert
        // replaces an existing key, so a list column that is also called Anschrift gives way to
        // the letter's value.
        QVariantMap m = z.spalten;
        m.insert(QStringLiteral("lfdnr"), z.lfdnr);
        m.insert(QStringLiteral("Anschrift"), z.anschrift);
        m.insert(QStringLiteral("Briefanrede"), z.briefanrede);
        zeilen << m;
    }
    nav::openEntryForm({form, {zeilen}, true, false});
}

void serienmail(EntryCommands& c) {
    // The setting sendoutlook picks the form: "1", also with blanks around it, gives email4, while
    // any other value or no setting at all gives email3. The availability check below therefore
    // tests the form that will really be opened.
    const QString form = frame::getglobsetting(QStringLiteral("sendoutlook"), QStringLiteral("0")).trimmed() == u"1"
                             ? QStringLiteral("email4")
                             : QStringLiteral("email3");
    if (!nav::entryFormRegistered(form)) {
        frame::basemsgbox(nav::notAvailableText(form), frame::IconExclamation, kMivo);
        return;
    }
    if (nichtsMarkiert(c))
        return;
    // Unlike the serial letter, this passes on ids alone, so the list's columns do not reach the
    // mail form; it gets the five fields built here.
    QVariantList zeilen;
    for (const auto& m : masters::exchange::serienmailDaten(datenbank(), c.marked()))
        zeilen << QVariantMap{{QStringLiteral("interne_id"), m.adrid}, {QStringLiteral("such"), m.such},
                              {QStringLiteral("email"), m.email}, {QStringLiteral("Anschrift"), m.anschrift},
                              {QStringLiteral("Briefanrede"), m.briefanrede}};
    nav::openEntryForm({form, {zeilen}, true, false});
}

// The Tobit archive is chosen in the archive's own picker; without it nothing is exported.
void tobit(EntryCommands& c) {
    // There are two ways to end without an export: a false from the picker returns silently, while
    // a picker that ran but left carchiveid empty leads to the message below.
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("tob_ordner"), {{QStringLiteral("adressen"), alsListe(c.marked())}}, antwort))
        return;
    if (antwort.value(QStringLiteral("carchiveid")).toString().isEmpty())
        frame::basemsgbox(QStringLiteral("Kein Archiv gewählt"), frame::IconExclamation, kMivo);
}

// The contacts folder: one card per address, found again by the address id on the next export.
void outlook(EntryCommands& c) {
    if (nichtsMarkiert(c))
        return;
    const QString key = QStringLiteral("kontaktordner");
    // The folder of the last export is the starting point of the dialog. A cancelled dialog
    // returns an empty path and leaves the stored folder as it was.
    const QString vorher = frame::getsetting(key, QString()).toString();
    const QString ordner = frame::ordnerWaehlen(&c.window(), QStringLiteral("Kontaktordner wählen"), vorher);
    if (ordner.isEmpty())
        return;
    // Stored before the export runs, so the choice is remembered even if some cards fail.
    frame::savesetting(key, ordner);
    const masters::exchange::Kontaktexport r = masters::exchange::kontakteExportieren(datenbank(), c.marked(), ordner);
    // Errors do not replace the counts but follow them, one per line, and turn the icon from
    // information to exclamation. Three new cards, one updated and one error give "Fertig", "3
    // neu, 1 aktualisiert" and the error text.
    QString text = QStringLiteral("Fertig");
    text += QStringLiteral("\r%1 neu, %2 aktualisiert").arg(r.neu).arg(r.aktualisiert);
    if (!r.fehler.isEmpty())
        text += u'\r' + r.fehler.join(u'\r');
    frame::basemsgbox(text, r.fehler.isEmpty() ? frame::IconInformation : frame::IconExclamation, kMivo);
}

void neuNummerieren(EntryCommands& c) {
    if (nichtsMarkiert(c))
        return;
    if (frame::basemsgbox(QStringLiteral("Wollen Sie wirklich allen ausgewählten Adressen eine neue Adress.Nr. vergeben"),
                          frame::ButtonsYesNo | frame::IconQuestion, kMivo) != frame::ResultYes)
        return;
    // Taken once, so that the maximum of the progress bar, the ids renumbered and the total
    // reported to progress() all come from the same set.
    const std::vector<qint64> ids = c.marked();
    EntryRunWindow lauf(QStringLiteral("Neue Adress.Nr."), &c.window());
    lauf.window().setMax(int(ids.size()));
    db::DataSession session(datenbank());
    // The node's key goes along with the ids. The callback runs during the numbering: it shows the
    // count and the number just reported, then hands the result of progress() back to
    // neueKundennummern.
    masters::exchange::neueKundennummern(session, ids, c.node().key, [&](int erledigt, const QString& nummer) {
        lauf.window().setValue(erledigt);
        lauf.window().setCaption(nummer);
        return lauf.progress()(erledigt, int(ids.size()));
    });
    if (lauf.stopped())
        frame::basemsgbox(QStringLiteral("Vorgang gestoppt"), frame::IconExclamation, QStringLiteral("Stop"));
    // Runs after a stop as well, so the list is read again whether or not the run reached its end.
    c.relist(false);
}

void wiedervorlage(EntryCommands& c) {
    if (nichtsMarkiert(c))
        return;
    // The dialog is a registered service and may be absent; dienstFehlt then reports it by name
    // instead of an empty function being called.
    const auto& dialog = sales::print::nachdruckdienste().wiedervorlage;
    if (!dialog) {
        sales::print::dienstFehlt("wiedervorlage");
        return;
    }
    // The dialog opens with the notification switched on, the present moment as its time, and the
    // logged-in user.
    const masters::Wiedervorlage vorgabe{true, QDateTime::currentDateTime(), QStringLiteral("Wiedervorlage"), QString(),
                                         frame::appContext().user.nuserlogin};
    const std::optional<masters::Wiedervorlage> antwort = dialog(vorgabe);
    // A cancelled dialog and one confirmed with lnotify switched off are treated alike: no
    // follow-up is created and the list is not read again.
    if (!antwort || !antwort->lnotify)
        return;
    db::DataSession session(datenbank());
    masters::exchange::wiedervorlagenAnlegen(session, c.marked(), *antwort);
    c.relist(false);
}

void importieren(EntryCommands& c) {
    const QString datei = frame::dateiOeffnen(&c.window(), QStringLiteral("Import-Datei"), QString(),
                                              QStringLiteral("VCF (*.vcf);;CSV,XLS,XLSX (*.csv *.xls *.xlsx);;DBF (*.dbf)"));
    if (datei.isEmpty())
        return;
    // Upper-casing makes the comparison independent of spelling, and suffix() takes just the part
    // after the last dot: "kunden.2.Vcf" becomes "VCF".
    const QString art = QFileInfo(datei).suffix().toUpper();
    if (art == u"VCF") {
        // A card file leads to one modal address form per card, filed in the folder shown. The
        // result of opening the form goes back to jedeVcardEinzeln for each card.
        masters::exchange::jedeVcardEinzeln(datei, [&c](const QString& karte) {
            return nav::openEntryForm({QStringLiteral("adresse"), {karte, c.node().folder}, true, false});
        });
    } else if (QStringList{QStringLiteral("CSV"), QStringLiteral("XLS"), QStringLiteral("XLSX"), QStringLiteral("DBF")}.contains(art)) {
        // Filed into the folder shown; new numbers from its key.
        nav::openEntryForm({QStringLiteral("khkkundenimport"), {datei, c.node().folder, c.node().typeCode, c.node().key}, true, false});
    } else {
        frame::basemsgbox(QStringLiteral("Die Datei „%1“ ist keine Import-Datei (VCF, CSV, XLS, XLSX oder DBF).").arg(QDir::toNativeSeparators(datei)),
                          frame::IconExclamation, kMivo);
        // An unknown file type has changed nothing, so the list is not read again.
        return;
    }
    c.relist(true);
}

}  // namespace

// Entries are filled by position: name, caption, tool tip, rule, the always-enabled flag, a number
// and the handler. The last three carry the flag, so their clicks can come with nothing marked;
// renumbering and follow-up catch that with nichtsMarkiert, and the import needs no marks.
void addAdressenMembers() {
    addMemberCommands({
        {QStringLiteral("serienbrief"), QStringLiteral("Serienbrief"), {}, {}, false, 0, serienbrief},
        {QStringLiteral("serienmail"), QStringLiteral("Serien-Mail"), {}, {}, false, 0, serienmail},
        {QStringLiteral("tobit"), QStringLiteral("Export Tobit"), {}, {}, false, 0, tobit},
        {QStringLiteral("outlook"), QStringLiteral("Export Outlook"), {}, {}, false, 0, outlook},
        {QStringLiteral("Basebutton43"), QStringLiteral("Neu nummerieren"), {}, adressliste, true, 0, neuNummerieren},
        {QStringLiteral("Basebutton4"), QStringLiteral("Wiedervorlage"), {}, adressliste, true, 0, wiedervorlage},
        {QStringLiteral("Basebutton18"), QStringLiteral("Import"), {}, adressliste, true, 0, importieren},
    });
}

}  // namespace mivo::navigator
