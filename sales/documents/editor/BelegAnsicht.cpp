/*
 * Works out which pages, captions and controls the form of a sales document shows. belegLage
 * condenses the open document and the user's price right into a small value; entfernteBelegSeiten
 * and setCaptions derive the pages to remove and the labels from it, and belegAnsicht joins both
 * with flags that depend on kind and settings. Nothing here touches a widget or writes to the
 * document: the results are plain values for the form to apply. As the rules see only that value,
 * a change of kind, invoice kind or call-off flag shows up only after it is built again.
 */
#include "sales/documents/editor/BelegAnsicht.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
bool eine(int art, std::initializer_list<int> arten) { return std::find(arten.begin(), arten.end(), art) != arten.end(); }

const QString kSymbolAuftrag = QStringLiteral("symbole\\wzauftrag.bmp");
const QString kSymbolLiefer = QStringLiteral("symbole\\wzliefer.bmp");
const QString kSymbolRechnung = QStringLiteral("symbole\\wzRechnung.bmp");
}  // namespace

// The kind held by the document object wins. While that is still 0, as before the opening has
// assigned it, the kind of the buffered row is used. Without an open document row, invoice kind
// and call-off flag keep their defaults of 0 and false.
BelegLage belegLage(SalesDocument& doc) {
    BelegLage lage;
    lage.nstatus = doc.nstatus;
    if (db::Cursor* c = doc.findCursor(SalesDocument::kAuftrag); c && !c->eof()) {
        if (!lage.nstatus)
            lage.nstatus = c->value(n(A::auf_nstatus)).toInt();
        lage.nrgtyp = c->value(n(A::auf_nrgtyp)).toInt();
        lage.abruf = c->value(n(A::auf_labruf)).toBool();
    }
    lage.darfNichtPreis = frame::appContext().user.ldarfnichtpreis;
    return lage;
}

bool zeigtRestwert(int art) {
    using namespace belegart;
    return eine(art, {kAuftrag, kBeschichtung, kLieferschein, kRechnung, kGutschrift});
}

QStringList belegSeiten() {
    // Built once, on the first call. entfernteBelegSeiten compares these captions literally, so a
    // caption renamed only here would match no rule there, and its page would stay for every kind.
    static const QStringList seiten = {
        QStringLiteral("Daten"),       QStringLiteral("Kategorien"),  QStringLiteral("Texte"),
        QStringLiteral("Konditionen"), QStringLiteral("Notizen"),     QStringLiteral("Aktivitäten"),
        QStringLiteral("Dokumente"),   QStringLiteral("Quoten"),      QStringLiteral("Nachkalkulation"), QStringLiteral("Grobplanung"),
        QStringLiteral("Bestellungen"), QStringLiteral("Feinplanung"), QStringLiteral("Vertreter"),   QStringLiteral("Quot. Aufträge"),
        QStringLiteral("Ordner"),      QStringLiteral("GAEB"),        QStringLiteral("Termine"),
        QStringLiteral("Bürgschaft"),  QStringLiteral("Bild"),        QStringLiteral("Versand"),
        QStringLiteral("Logikal"),
    };
    return seiten;
}

QStringList entfernteBelegSeiten(const BelegLage& lage) {
    using namespace belegart;
    const int art = lage.nstatus;
    // Read once before the loop, as the lambda runs for every page. When the switch is not "1",
    // the folder page depends on the price right alone.
    const bool ordnerNurVertrieb = frame::gettestsetting(QStringLiteral("Änderungen für Ordner")).trimmed() == u"1";
    // True when the page stays. A page without a rule of its own falls through to the final return
    // and is kept for every kind.
    const auto bleibt = [&](const QString& seite) {
        if (seite == u"Kategorien")
            return lage.kategorien;
        if (seite == u"Aktivitäten" || seite == u"Nachkalkulation")
            return !lage.darfNichtPreis;
        if (seite == u"Quoten" || seite == u"Feinplanung")
            return art == kAuftrag;
        if (seite == u"Grobplanung")
            return !eine(art, {kRechnung, kLieferschein, kGutschrift});
        if (seite == u"Bestellungen")
            return eine(art, {kAngebot, kAuftrag, 666});
        if (seite == u"Quot. Aufträge")
            return art == kRechnung;
        // The price right is tested first: a user without it loses the page whatever the switch
        // says. For the others the switch narrows it to offers, orders and kind 666.
        if (seite == u"Ordner")
            return !lage.darfNichtPreis && (!ordnerNurVertrieb || eine(art, {kAngebot, kAuftrag, 666}));
        // Needs both conditions: an invoice with nrgtyp 1 loses the page, one with nrgtyp 2 keeps
        // it, and another kind loses it even with nrgtyp 2.
        if (seite == u"Bürgschaft")
            return art == kRechnung && lage.nrgtyp == 2;
        if (seite == u"Versand")
            return eine(art, {kRechnung, kLieferschein});
        if (seite == u"Logikal")
            return eine(art, {kAnfrage, kAngebot, kAuftrag});
        return true;
    };
    QStringList weg;
    // Walking the full list keeps the result in tab order. For a credit note, with price right and
    // the folder switch off, it yields Quoten, Grobplanung, Bestellungen, Feinplanung, Quot.
    // Aufträge, Bürgschaft, Versand and Logikal.
    for (const QString& seite : belegSeiten())
        if (!bleibt(seite))
            weg << seite;
    return weg;
}

// Starts from the defaults of BelegBeschriftung, and each case assigns only what differs. A label
// a case leaves out therefore shows its default: an inquiry keeps "Vorgänger:" because it sets no
// vorgaengerNr.
BelegBeschriftung setCaptions(const BelegLage& lage) {
    using namespace belegart;
    BelegBeschriftung b;
    switch (lage.nstatus) {
    case kAnfrage:
        b.nachfolger = QStringLiteral("Angebot");
        b.nachfolgerBild = kSymbolAuftrag;
        b.datum = QStringLiteral("Anfrage erfasst am");
        // An inquiry offers the positions of its own kind, unlike an offer or an order, which name
        // the kind before them in the chain.
        b.nbefore = kAnfrage;
        break;
    case kAngebot:
        b.nachfolger = QStringLiteral("Auftrag");
        b.nachfolgerBild = kSymbolAuftrag;
        b.datum = QStringLiteral("Angebotsdatum");
        b.vorgaengerNr = QStringLiteral("Anfrage-Nr.");
        b.vorgaengerDatum = QStringLiteral("Anfrage erfasst am");
        b.erledigt = QStringLiteral("Auftrag erstellt");
        b.nbefore = kAnfrage;
        break;
    case kAuftrag:
        b.nachfolger = QStringLiteral("Lieferschein");
        b.nachfolgerBild = kSymbolLiefer;
        b.nachfolgerImmerAktiv = true;
        // With the call-off flag set, the two date fields are labelled as start and end of a
        // period. This is why the captions have to be derived again when the flag changes.
        b.datum = lage.abruf ? QStringLiteral("Beginn-Termin") : QStringLiteral("Eingangsdatum");
        b.liefertermin = lage.abruf ? QStringLiteral("End-Termin") : QStringLiteral("Liefertermin");
        b.vorgaengerNr = QStringLiteral("Angebots-Nr.");
        b.vorgaengerDatum = QStringLiteral("Angebot erfasst am");
        b.frist = QStringLiteral("Bestelltermin");
        b.nbefore = kAngebot;
        break;
    case kBeschichtung:
        b.nachfolger = QStringLiteral("Lieferschein");
        b.nachfolgerBild = kSymbolLiefer;
        b.datum = QStringLiteral("Versendedatum");
        b.vorgaengerNr = QStringLiteral("Auftrag-Nr.");
        b.vorgaengerDatum = QStringLiteral("Auftrags-Datum");
        b.fristSichtbar = false;
        b.erledigt = QStringLiteral("Von Beschichtung zurück");
        b.nbefore = kAuftrag;
        break;
    case kLieferschein:
        b.nachfolger = QStringLiteral("Rechnung");
        b.nachfolgerBild = kSymbolRechnung;
        b.datum = QStringLiteral("LS-Datum");
        b.vorgaengerNr = QStringLiteral("Auftrags-Nr.");
        b.vorgaengerDatum = QStringLiteral("Auftrag erfasst am");
        b.fristSichtbar = false;
        b.erledigt = QStringLiteral("Rechnung erstellt");
        b.nbefore = kAuftrag;
        break;
    case kWiederkehrend:
        b.nachfolger = QStringLiteral("Rechnung");
        b.nachfolgerBild = kSymbolRechnung;
        b.datum = QStringLiteral("Erstellt am");
        b.vorgaengerNrSichtbar = false;
        b.vorgaengerBoxSichtbar = false;
        b.vorgaengerDatum = QStringLiteral("zuletzt ausgeführt am");
        b.fristSichtbar = false;
        b.erledigt = QStringLiteral("Erledigt");
        b.liefertermin = QStringLiteral("Nächste Ausführung");
        b.nummerSichtbar = false;
        b.abrufSichtbar = false;
        b.druckenSichtbar = false;
        // 0 names no predecessor kind, matching the hidden predecessor number and lookup box.
        b.nbefore = 0;
        break;
    case kRechnung:
        // The predecessor labels follow the predecessor's kind (the header's predecessor box).
        b.nachfolger = QStringLiteral("Gutschrift");
        b.nachfolgerBild = kSymbolRechnung;
        b.nachfolgerImmerAktiv = true;
        b.datum = QStringLiteral("Rechnungsdatum");
        b.frist = QStringLiteral("Mahnstufe");
        // The deadline box is bound to the dunning level instead of auf_dadatum. Label and field
        // have to change together, or the box would show one value under the name of another.
        b.fristFeld = n(A::auf_nmahn);
        b.erledigt = QStringLiteral("komplett bezahlt");
        b.nbefore = kLieferschein;
        break;
    case kGutschrift:
        b.nachfolgerSichtbar = false;
        b.datum = QStringLiteral("Gutschriftdatum");
        b.vorgaengerNr = QStringLiteral("Rechnung-Nr.");
        b.vorgaengerDatum = QStringLiteral("Rechnung-Datum");
        b.fristSichtbar = false;
        b.nbefore = 0;
        break;
    // Both kinds hide the predecessor and deadline controls; they differ only in the successor
    // button, which 666 hides as well.
    case 665:
    case 666:
        b.vorgaengerNrSichtbar = false;
        b.vorgaengerBoxSichtbar = false;
        b.fristSichtbar = false;
        if (lage.nstatus == 666)
            b.nachfolgerSichtbar = false;
        break;
    case kPackzettel:
        b.nachfolgerSichtbar = false;
        b.positionsKnoepfeAktiv = false;
        break;
    default:
        break;  // other kinds keep the designed captions
    }
    // Set after the switch, so it holds for each kind, including those that reach the default
    // branch.
    b.angebotGueltigSichtbar = eine(lage.nstatus, {kAnfrage, kAngebot});
    return b;
}

BelegAnsicht belegAnsicht(const BelegLage& lage) {
    using namespace belegart;
    BelegAnsicht a;
    a.entfernteSeiten = entfernteBelegSeiten(lage);
    a.beschriftung = setCaptions(lage);
    const QString abschnitt = QStringLiteral("Kugeln");
    // Markers count from 1 in the setting keys and from 0 in the array. For marker 2 of a document
    // of kind 5 the keys are "x2_5_langbezeichnung" and "x2_5_sichtbar".
    for (int j = 1; j <= int(a.kugeln.size()); ++j) {
        const QString k = QStringLiteral("x%1_%2_").arg(j).arg(lage.nstatus);
        BelegKugel& kugel = a.kugeln[std::size_t(j - 1)];
        kugel.caption = frame::getglobsetting(k + QStringLiteral("langbezeichnung"), {}, abschnitt).trimmed();
        // Only the exact text "T" shows a marker; a missing setting falls back to an empty text
        // and leaves it hidden.
        kugel.sichtbar = frame::getglobsetting(k + QStringLiteral("sichtbar"), {}, abschnitt).trimmed() == u"T";
        if (kugel.sichtbar && kugel.caption.isEmpty())
            kugel.caption = QStringLiteral("frei%1").arg(j);  // the designed caption
    }
    a.prioritaetAuswahl = frame::getglobsetting(QStringLiteral("ueberarbprio"), QStringLiteral("0")).trimmed() == u"1";
    // The higher index has to go first. Removing 5 first would move column 6 down to 5, and the
    // second removal would then hit the wrong column.
    if (lage.nstatus == kPackzettel)
        a.entfernteBaumSpalten = {6, 5};  // the seventh, then the sixth
    a.naSichtbar = eine(lage.nstatus, {kAngebot, kAuftrag});
    a.erledigtAmSichtbar =
        lage.nstatus == kAuftrag &&
        frame::getglobsetting(QStringLiteral("Teilfertige Arbeiten nach erledigt"), QStringLiteral("0")).trimmed() == u"1";
    a.eingeplantSichtbar = lage.nstatus == kAuftrag;
    a.ohneBerechnungSichtbar = eine(lage.nstatus, {kAngebot, kAuftrag, kLieferschein});
    // Same box and same field auf_lohne, but with another meaning on an offer. The automatic
    // setting of that field in belegAktivieren leaves offers out accordingly.
    if (lage.nstatus == kAngebot)
        a.ohneBerechnung = QStringLiteral("nicht erfolgreich (kein Auftrag)");
    a.zahlungenSichtbar = eine(lage.nstatus, {kRechnung, kGutschrift});
    a.restwertSichtbar = zeigtRestwert(lage.nstatus);
    a.projektmonitor = frame::getsetting(QStringLiteral("Projektmonitor"), QStringLiteral("0")).toString().trimmed() == u"1";
    return a;
}

}  // namespace mivo::sales
