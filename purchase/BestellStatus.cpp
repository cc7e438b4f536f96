/*
 * Describes the status page of a purchase document as data and carries out what its marks and
 * dates trigger. `bestellStatus` turns the document's kind into titled groups of fields, each with
 * a caption, a control type and an action; the functions after it stamp clerk and date or carry a
 * value into the positions. They work on the cursors passed in, apart from one direct update of
 * the stored order links. Where a function reads a mark from the document, its new value must
 * already be in the cursor.
 */
#include "purchase/BestellStatus.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

namespace mivo::purchase {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The default serves plain orders (kind 0) and kind 6. Kinds 4, 5 and 11 get no group with this
// caption.
QString versandtCaption(int art) {
    switch (art) {
    case 1: return QStringLiteral("Angefragt");
    case 2: return QStringLiteral("versandt");
    case 3: return QStringLiteral("Abschluss");
    case 10: return QStringLiteral("Gedruckt am");
    default: return QStringLiteral("Best. versandt am");
    }
}

QString erledigtCaption(int art) {
    switch (art) {
    case 1: return QStringLiteral("erhalten");
    case 2: return QStringLiteral("Gutschrift");
    case 3: return QStringLiteral("Ausgeführt");
    case 4: return QStringLiteral("vom Lager");
    case 5:
    case 6: return QStringLiteral("Erledigt");
    case 10: return QStringLiteral("Bestellung");
    case 11: return QStringLiteral("Preisanfrage");
    default: return QStringLiteral("vollständig");
    }
}

QString vorgangTitel(int art) {
    switch (art) {
    case 1: return QStringLiteral("Preisanfrage");
    case 2: return QStringLiteral("Rücksendung");
    case 3: return QStringLiteral("Vertragsabschluss");
    case 10: return {};
    default: return QStringLiteral("Bestellvorgang");
    }
}

// An empty title for 5 and 6 does not drop the group: its "Erledigt" mark is still shown.
QString eingangTitel(int art) {
    switch (art) {
    case 1:
    case 2: return QStringLiteral("Antwort");
    case 3: return QStringLiteral("Ausführung");
    case 4: return QStringLiteral("Lagerabbuchung");
    case 5:
    case 6: return {};
    case 10: return QStringLiteral("Bestellung");
    case 11: return QStringLiteral("Preisanfrage");
    default: return QStringLiteral("Wareneingang");
    }
}

// Writes `wert` into `feld` of every position still shown; false when there is none.
bool allePositionen(db::Cursor& positionen, const char* feld, const db::Value& wert) {
    // The field index is looked up once and rows are addressed by number, so no `go` is needed
    // here. Rows that are not visible keep their old value.
    const int f = positionen.fieldIndex(n(feld));
    bool geschrieben = false;
    for (int row = 0; row < positionen.rowCount(); ++row)
        if (positionen.isVisible(row)) {
            positionen.setValue(row, f, wert);
            geschrieben = true;
        }
    return geschrieben;
}

}  // namespace

// The order of the `push_back` calls is the order of groups and fields. Kind 0 gives six groups:
// Bestellvorgang, Wareneingang, Rechnungsprüfung, Terminsicherung, Auftragsbestätigung and
// Sonstiges. Kind 5 gives two: the untitled one with "Erledigt", and Sonstiges with "bearbeitet"
// and the clerk.
std::vector<StatusGruppe> bestellStatus(int art, bool mangel) {
    using A = StatusArt;
    using K = StatusAktion;
    std::vector<StatusGruppe> out;
    if (art != 4 && art != 5 && art != 11)
        out.push_back({vorgangTitel(art),
                       {{S::bes_lbestellt, versandtCaption(art), A::Marke, K::Versandt, {}},
                        {S::bes_dbdate, {}, A::Datum, K::Keine, {}},
                        {S::bes_nbearb2, QStringLiteral("durch"), A::Person, K::Keine, {}}}});
    StatusGruppe eingang{eingangTitel(art), {{S::bes_lerledigt, erledigtCaption(art), A::Marke, K::Erledigt, {}}}};
    // Kinds 5 and 6 have the completion mark alone, without date and person.
    if (art != 5 && art != 6) {
        eingang.felder.push_back({S::bes_dldate2, QStringLiteral("am"), A::Datum, K::ErledigtDatum, {}});
        eingang.felder.push_back({S::bes_nbearb3, QStringLiteral("durch"), A::Person, K::Keine, {}});
    }
    out.push_back(eingang);
    // Invoice checking exists for kinds 0 and 2; the mark for complete invoicing is added for kind
    // 0 alone.
    if (art == 0 || art == 2) {
        StatusGruppe rg{QStringLiteral("Rechnungsprüfung"),
                        {{S::bes_lgeprueft, QStringLiteral("geprüft "), A::Marke, K::RechnungGeprueft, {}},
                         {S::bes_drpdate, QStringLiteral("am"), A::Datum, K::Keine, {}},
                         {S::bes_nbearb4, QStringLiteral("durch"), A::Person, K::Keine, {}},
                         {S::bes_lgs, QStringLiteral("Gutschrift erwartet"), A::Marke, K::GutschriftErwartet, {}}}};
        if (art == 0)
            rg.felder.push_back({S::bes_lueber, QStringLiteral("Bestellung komplett berechnet"), A::Marke, K::KomplettBerechnet, {}});
        out.push_back(rg);
    }
    if (art == 0) {
        out.push_back({QStringLiteral("Terminsicherung"),
                       {{S::bes_ltsich, QStringLiteral("Term. versandt am"), A::Marke, K::Terminsicherung, {}},
                        {S::bes_dtsich, {}, A::Datum, K::Keine, {}},
                        {S::bes_nbearb5, QStringLiteral("durch"), A::Person, K::Keine, {}}}});
        out.push_back({QStringLiteral("Auftragsbestätigung"),
                       {{S::bes_cabnr, QStringLiteral("Nr. der Auftragsbestätigung"), A::Text, K::Keine, {}},
                        {S::bes_dldate3, QStringLiteral("best. Liefertermin"), A::Datum, K::BestaetigterTermin,
                         QStringLiteral("bestätigter Liefertermin")}}});
    }
    if (art == 4)
        out.push_back({QStringLiteral("Anforderung"), {{S::bes_nlagbereit, QStringLiteral("Bereitstellung:"), A::Lagerplatz, K::Bereitstellung, {}}}});
    // A supplied-material note does without the group; its clerk stays.
    StatusGruppe sonst{art == 6 ? QString() : QStringLiteral("Sonstiges"), {}};
    if (art != 6) {
        sonst.felder.push_back({S::bes_lbearb, QStringLiteral("bearbeitet"), A::Marke, K::Keine, {}});
        if (art == 0) {
            sonst.felder.push_back({S::bes_ldirekt, QStringLiteral("Direktanlieferung zum Kunden"), A::Marke, K::Keine,
                                    QStringLiteral("Es werden keine Lagerbuchungen durchgeführt")});
            sonst.felder.push_back({S::bes_nmahn, QStringLiteral("Mahnkennziffer"), A::Zahl, K::Keine, {}});
        }
        // One column, `bes_lohne`, serves two meanings: cancelled for kinds 0 and 4, supplier
        // unable to deliver for kind 1. Both captions lead to the same action, so a change to
        // `K::Storno` affects both.
        if (art == 0 || art == 4)
            sonst.felder.push_back({S::bes_lohne, QStringLiteral("Storno"), A::Marke, K::Storno, {}});
        else if (art == 1)
            sonst.felder.push_back({S::bes_lohne, QStringLiteral("Lieferant kann z.Zt. nicht liefern"), A::Marke, K::Storno, {}});
        if (art == 0 && mangel)
            sonst.felder.push_back({S::bes_lmangel, QStringLiteral("Bestellung in Folge von Mangel"), A::Marke, K::Keine, {}});
    }
    sonst.felder.push_back({S::bes_nbearb, QStringLiteral("Sachbearbeiter"), A::Person, K::Keine, {}});
    out.push_back(sonst);
    return out;
}

// The clerk is replaced on every call, but a valid date is kept. A new document has `bes_dbdate`
// from its opening, so a click some days later leaves that day in place.
void versandtGeklickt(db::Cursor& bestell, qint64 user, const QDate& heute) {
    bestell.setValue(n(S::bes_nbearb2), user);
    if (!bestell.value(n(S::bes_dbdate)).toDate().isValid())
        bestell.setValue(n(S::bes_dbdate), heute);
}

// Same rule as for the dispatch mark: latest clerk, first date.
void terminsicherungGeklickt(db::Cursor& bestell, qint64 user, const QDate& heute) {
    bestell.setValue(n(S::bes_nbearb5), user);
    if (!bestell.value(n(S::bes_dtsich)).toDate().isValid())
        bestell.setValue(n(S::bes_dtsich), heute);
}

// Copies the document's mark to the visible positions in both directions. Taking it back also
// empties their invoice numbers, while setting it leaves the numbers alone. Date and clerk are
// stamped either way and so tell who changed the mark last.
void rechnungGeprueftGeaendert(db::Cursor& bestell, db::Cursor& positionen, qint64 user, const QDate& heute) {
    const bool geprueft = bestell.value(n(S::bes_lgeprueft)).toBool();
    allePositionen(positionen, B::bdt_lgeprueft, geprueft);
    if (!geprueft)
        allePositionen(positionen, B::bdt_crgnr, QString());
    bestell.setValue(n(S::bes_drpdate), heute);
    bestell.setValue(n(S::bes_nbearb4), user);
}

// Answering anything but Yes leaves positions and links untouched. The document's own `bes_lueber`
// is not changed here; the result tells the caller whether the reset took place.
bool komplettBerechnetZurueck(db::Database& database, db::Cursor& positionen, qint64 besid) {
    if (frame::basemsgbox(QStringLiteral("Alle übernommenen Mengen und die Rechnungs Nr. zurücksetzen?"), frame::ButtonsYesNo + frame::IconQuestion,
                          QStringLiteral("Zurücksetzen")) != frame::ResultYes)
        return false;
    allePositionen(positionen, B::bdt_nueber, db::Value::numeric(db::Decimal(), 3));
    allePositionen(positionen, B::bdt_lgeprueft, false);
    allePositionen(positionen, B::bdt_crgnr, QString());
    // The links are not in the form's buffers; their shares are reset where they are stored.
    database.exec(db::sqlText(u"UPDATE {} SET {} = 0 WHERE {} = ?", L::kTable, L::aub_nueber, L::aub_nbesid), {besid});
    return true;
}

// The date is tested first, so clearing it asks nothing and leaves the positions' dates standing.
// False can also mean that no position was visible.
bool datumInPositionen(db::Cursor& positionen, const char* feld, const QDate& datum, const QString& frage) {
    if (!datum.isValid() || frame::basemsgbox(frage, frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral(" ")) != frame::ResultYes)
        return false;
    return allePositionen(positionen, feld, datum);
}

bool stornoInPositionen(db::Cursor& bestell, db::Cursor& positionen) {
    if (frame::basemsgbox(QStringLiteral("In Positionen übernehmen ?"), frame::ButtonsYesNo + frame::IconQuestion) != frame::ResultYes)
        return false;
    // The mark's current value is copied, so taking the cancellation back clears it in the
    // positions as well.
    return allePositionen(positionen, B::bdt_lstorno, bestell.value(n(S::bes_lohne)).toBool());
}

// Asks just when a visible position already has a different place. With places 0 and 7 and a new
// place 7, both get 7 without a question; with 0 and 5 the question comes, and No leaves even the
// position without a place unchanged. Place 0 is not carried over.
bool bereitstellungInPositionen(db::Cursor& positionen, qint64 platz) {
    if (platz == 0)
        return false;
    const int f = positionen.fieldIndex(n(B::bdt_nlplid));
    bool andere = false;
    // The search stops at the first differing place, as one is enough to require the question.
    for (int row = 0; row < positionen.rowCount() && !andere; ++row)
        if (positionen.isVisible(row)) {
            const qint64 alt = positionen.value(row, f).toInt();
            andere = alt != 0 && alt != platz;
        }
    if (andere && frame::basemsgbox(QStringLiteral("Soll der Lagerort auch in die Positionen eingetragen werden?"),
                                    frame::ButtonsYesNo + frame::IconInformation, QStringLiteral("mivo")) != frame::ResultYes)
        return false;
    return allePositionen(positionen, B::bdt_nlplid, platz);
}

}  // namespace mivo::purchase
