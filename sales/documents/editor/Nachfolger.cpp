#include "sales/documents/editor/Nachfolger.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/Nachfolgerwahl.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"

namespace mivo::sales {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
using namespace belegart;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

bool eine(int art, std::initializer_list<int> arten) { return std::find(arten.begin(), arten.end(), art) != arten.end(); }

// The global read-only flag and folder key as the command found them, given back on every way
// out that does not open the successor; the document row becomes current again.
class Ruecksetzer {
public:
    explicit Ruecksetzer(SalesDocument& doc)
        : doc_(doc), nav_(frame::appContext().nav), lesend_(nav_.lreadonly), ckey_(nav_.akt_ckey) {}
    ~Ruecksetzer() {
        if (geoeffnet_)
            return;  // the form may be gone with its document
        nav_.lreadonly = lesend_;
        nav_.akt_ckey = ckey_;
        doc_.auftrag().locateById(doc_.aufnid);
    }
    void geoeffnet() { geoeffnet_ = true; }

private:
    SalesDocument& doc_;
    frame::NavContext& nav_;
    bool lesend_;
    QString ckey_;
    bool geoeffnet_ = false;
};

bool ja(const QString& frage, const QString& titel = {}) {
    return frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion, titel) == frame::ResultYes;
}

bool hatPositionen(db::Database& database, qint64 id) {
    return database
               .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", D::kTable, D::adt_naufid) + db::liveRows(database),
                       {id})
               .toLongLong() > 0;
}

// Which buttons look at the positions: the inquiry may become an offer or an order without any.
bool prueftPositionen(Nachfolgeknopf knopf, int art) {
    switch (knopf) {
    case Nachfolgeknopf::Angebot: return false;
    case Nachfolgeknopf::Rechnung:
    case Nachfolgeknopf::Produktion:
    case Nachfolgeknopf::Storno: return true;
    default: return art != kAnfrage;
    }
}

// Written at once on the stored source: the take-over has already written its own changes to
// that row, so the form's buffered copy is not the one to commit.
void quelleSetzen(SalesDocument& doc, const char* feld, bool wert) {
    doc.session().updateWhere(n(A::kTable), {{n(feld), wert}}, db::sqlText(u"{} = ?", A::auf_nid), {doc.aufnid});
}

}  // namespace

QString knopfObjekt(Nachfolgeknopf knopf) {
    switch (knopf) {
    case Nachfolgeknopf::Haupt: return QStringLiteral("Basebutton5");
    case Nachfolgeknopf::Auftrag: return QStringLiteral("Basebutton25");
    case Nachfolgeknopf::Rechnung: return QStringLiteral("Basebutton6");
    case Nachfolgeknopf::Produktion: return QStringLiteral("Basebutton19");
    case Nachfolgeknopf::Packzettel: return QStringLiteral("Basebutton20");
    case Nachfolgeknopf::Angebot: return QStringLiteral("Basebutton24");
    case Nachfolgeknopf::Lager: return QStringLiteral("Basebutton16");
    case Nachfolgeknopf::Storno: return QStringLiteral("Basebutton17");
    }
    return {};
}

QString knopfBefehl(Nachfolgeknopf knopf) {
    switch (knopf) {
    case Nachfolgeknopf::Haupt: return QStringLiteral("Nachfolger");
    case Nachfolgeknopf::Auftrag: return QStringLiteral("Nachfolger Auftrag");
    case Nachfolgeknopf::Rechnung: return QStringLiteral("Nachfolger Rechnung");
    case Nachfolgeknopf::Produktion: return QStringLiteral("Nachfolger Prod.-auftrag");
    case Nachfolgeknopf::Packzettel: return QStringLiteral("Nachfolger Packzettel");
    case Nachfolgeknopf::Angebot: return QStringLiteral("Nachfolger Angebot");
    case Nachfolgeknopf::Lager: return QStringLiteral("Nachfolger Aufs Lager");
    case Nachfolgeknopf::Storno: return QStringLiteral("Nachfolger Storno");
    }
    return {};
}

Knopfzustand nachfolgeKnopf(Nachfolgeknopf knopf, const Knopflage& l) {
    const int art = l.nstatus;
    const bool bearbeitbar = !(l.lesend && l.llockfuncpos);
    const bool beschreibbar = !l.lesend;
    Knopfzustand z;
    switch (knopf) {
    case Nachfolgeknopf::Haupt:
        z.sichtbar = !eine(art, {kGutschrift, 666, kPackzettel});
        z.aktiv = bearbeitbar || eine(art, {kAuftrag, kRechnung});
        if (eine(art, {kAuftrag, kBeschichtung}))
            z.text = l.labruf ? QStringLiteral("Abrufauftrag") : QStringLiteral("Lieferschein");
        break;
    case Nachfolgeknopf::Auftrag:
        z.sichtbar = art == kAnfrage;
        z.aktiv = bearbeitbar;
        z.text = QStringLiteral("Auftrag");
        break;
    case Nachfolgeknopf::Rechnung:
        z.sichtbar = art == kAuftrag && !l.rechnungAusLieferschein;
        z.aktiv = bearbeitbar;
        z.text = QStringLiteral("Rechnung");
        break;
    case Nachfolgeknopf::Produktion:
        z.sichtbar = art == kAuftrag && !l.lprod;
        z.aktiv = beschreibbar;
        z.text = QStringLiteral("Prod.-auftrag");
        break;
    case Nachfolgeknopf::Packzettel:
        z.sichtbar = art == kAuftrag;
        z.aktiv = beschreibbar;
        z.text = QStringLiteral("Packzettel");
        break;
    case Nachfolgeknopf::Angebot:
        z.sichtbar = art == kAuftrag;
        z.aktiv = bearbeitbar;
        z.text = QStringLiteral("Angebot");
        break;
    case Nachfolgeknopf::Lager:
        z.sichtbar = eine(art, {kAuftrag, kBeschichtung}) && l.lprod;
        z.aktiv = beschreibbar;
        z.text = QStringLiteral("Aufs Lager");
        break;
    case Nachfolgeknopf::Storno:
        z.sichtbar = eine(art, {kRechnung, kLieferschein});
        z.aktiv = true;
        z.text = art == kLieferschein ? QStringLiteral("Gutschrift") : QStringLiteral("Storno-Rg");
        break;
    }
    return z;
}

int nachfolgeArt(Nachfolgeknopf knopf, const Knopflage& l) {
    const int art = l.nstatus;
    switch (knopf) {
    case Nachfolgeknopf::Haupt:
        switch (art) {
        case kAnfrage: return kAngebot;
        case kAngebot: return kAuftrag;
        case kAuftrag:
            if (!l.labruf)
                return kLieferschein;
            return l.lprod ? kTypProduktion : kAuftrag;
        case kLieferschein: return kRechnung;
        case kRechnung: return kGutschrift;
        case kBeschichtung: return kLieferschein;
        case kWiederkehrend: return kRechnung;
        default: return 0;
        }
    case Nachfolgeknopf::Auftrag: return kAuftrag;
    case Nachfolgeknopf::Rechnung: return kRechnung;
    case Nachfolgeknopf::Produktion: return kTypProduktion;
    case Nachfolgeknopf::Packzettel: return kPackzettel;
    case Nachfolgeknopf::Angebot: return kAngebot;
    case Nachfolgeknopf::Lager: return eine(art, {kAuftrag, kBeschichtung}) && l.lprod ? kProduktionslieferung : 0;
    case Nachfolgeknopf::Storno:
        return art == kRechnung ? kRechnung : art == kLieferschein ? kGutschrift : 0;
    }
    return 0;
}

bool nachfolgerErstellen(SalesDocument& doc, Nachfolgeknopf knopf, const NachfolgeUmgebung& umgebung) {
    frame::NavContext& nav = frame::appContext().nav;
    Ruecksetzer ruecksetzer(doc);
    nav.lreadonly = false;
    db::Cursor& auftrag = doc.auftrag();
    const bool haupt = knopf == Nachfolgeknopf::Haupt;
    const int art = doc.nstatus ? doc.nstatus : int(auftrag.value(n(A::auf_nstatus)).toInt());

    // An offer marked not successful: the mark goes once a successor was made (below).
    bool erfolgSetzen = false;
    if (haupt && art == kAngebot && auftrag.value(n(A::auf_lohne)).toBool()) {
        if (!ja(QStringLiteral("Angebot hat Status 'nicht erfolgreich',trotzdem erstellen ?"), QStringLiteral("nicht erfolgreich")))
            return false;
        erfolgSetzen = true;
    }

    const bool gespeichert = umgebung.speichern ? umgebung.speichern(doc) : speichern(doc.session(), auftrag, doc.stand);
    if (!gespeichert)
        return false;
    if (!auftrag.locateById(doc.aufnid))
        return false;
    const qint64 id = doc.aufnid;
    if (haupt && vorkasseGesperrt(doc, QStringLiteral("Nachfolger")))
        return false;
    if (prueftPositionen(knopf, art) && !hatPositionen(doc.database(), id)) {
        frame::basemsgbox(QStringLiteral("Keine Positionen"));
        return false;
    }

    const Knopflage lage = knopflage(doc, false);
    const int ziel = nachfolgeArt(knopf, lage);
    if (ziel == 0) {
        frame::basemsgbox(QStringLiteral("Funktion nicht unterstützt"));
        return false;
    }
    const bool ohne = auftrag.value(n(A::auf_lohne)).toBool();
    if (haupt && art == kLieferschein && ohne &&
        !ja(QStringLiteral("Der Lieferschein ist auf ohne Berechnung, trotzdem fortfahren")))
        return false;
    if (knopf == Nachfolgeknopf::Rechnung && art == kAuftrag && ohne &&
        !ja(QStringLiteral("Der Vorgang ist auf ohne Berechnung, trotzdem fortfahren")))
        return false;

    // An existing successor of the family is opened as it is; none (or "Neu") makes a new one.
    const Nachfolgerwahl& wahl = nachfolgerwahl();
    if (!wahl) {
        frame::basemsgbox(nachfolgerwahlFehlt(), frame::IconExclamation);
        return false;
    }
    const qint64 gewaehlt = wahl(doc.session(), id, ziel);
    if (gewaehlt < 0)
        return false;
    qint64 nachfolger = gewaehlt;
    qint64 nkat = 0;
    QString ckey;
    if (nachfolger == 0) {
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("posueber"), {{QStringLiteral("id"), id}, {QStringLiteral("nadtid"), 0}, {QStringLiteral("typ"), ziel}},
                               antwort))
            return false;
        nachfolger = antwort.value(QStringLiteral("nauftrag")).toLongLong();
        if (antwort.value(QStringLiteral("labort")).toBool() || nachfolger <= 0)
            return false;
        nkat = antwort.value(QStringLiteral("nkat")).toLongLong();
        ckey = antwort.value(QStringLiteral("ckey")).toString();
        if (erfolgSetzen)
            quelleSetzen(doc, A::auf_lohne, false);
        if (knopf == Nachfolgeknopf::Produktion &&
            frame::getglobsetting(QStringLiteral("prodauftragKaufmann"), QStringLiteral("0")).trimmed() == u"1")
            quelleSetzen(doc, A::auf_lpruefk, true);
    }

    nav.akt_ckey = ckey;
    nav.akt_nid = nachfolger;
    nav.lreadonly = false;
    ruecksetzer.geoeffnet();
    auftrag.locateById(id);
    if (umgebung.ersetzen)
        umgebung.ersetzen(doc, nachfolger, nkat);
    else
        nav::openEntryForm({QStringLiteral("auftrag"), {nachfolger, nkat, -2}});
    return true;
}

}  // namespace mivo::sales
