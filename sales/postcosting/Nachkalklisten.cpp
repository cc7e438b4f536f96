/*
 * Builds the lists of a post-costing run and prints or exports them. nachkalkDrucken drives the
 * run: it asks for the period, recalculates, sets the print values and then passes each chosen
 * list to ausgeben. The list builders turn the result's lines into rows with fixed columns, and
 * anhaengen merges them by column name when one layout has to show them all. Lauf carries the
 * state that one call of ausgeben leaves for the next.
 */
#include "sales/postcosting/Nachkalklisten.h"

#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Value.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "sales/postcosting/Nachkalkulation.h"
#include "schema/Fields.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace mivo::sales::postcosting {

using namespace articles::rechnen;
using expr::Value;
namespace A = mivo::fields::auftrag;
namespace P = mivo::fields::auftragdetail;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }
QStringList namen(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* c : l)
        r << QString::fromUtf8(c);
    return r;
}
// Both ends count as inside, and an invalid end leaves that side open. A line without a date
// passes only when both ends are open.
bool imZeitraum(const QDate& d, const QDate& von, const QDate& bis) {
    return (!von.isValid() || (d.isValid() && d >= von)) && (!bis.isValid() || (d.isValid() && d <= bis));
}
Value zwei(const Decimal& d) { return Value(runden(d, 2)); }

// detailliste fills these columns by position, so a change of order or number here needs the same
// change in its addRow. The list is also the target of anhaengen, which drops whatever has no
// column here.
const QStringList& berichtsspalten() {
    static const QStringList s = namen({"Pos", "ntyp", "ntyp2", "Kostenart", "name", "vorname", "persnr", "stunden", "lohn", "teuzu",
                                        "rabatt", "arbeitsschritt", "stundensatz", "datum", "faktor", "kgpreis", "gewicht", "einheit",
                                        "einheit2", "kostenstelle", "beginn", "ende", "lzusatz", "lzuschlag", "zgnr", mivo::fields::lohnart::loh_cbez, "rgnr"});
    return s;
}

}  // namespace

// Without `details` the result has its columns but no rows, so that the material lines and step
// sums can still be appended to it.
report::Rows detailliste(const std::vector<Zeitzeile>& zeilen, const QDate& dvon, const QDate& dbis, int nOrder, bool details) {
    report::Rows rows(QStringLiteral("curbericht"), berichtsspalten());
    if (!details)
        return rows;
    std::vector<const Zeitzeile*> auswahl;
    for (const Zeitzeile& z : zeilen)
        if (imZeitraum(z.datum, dvon, dbis))
            auswahl.push_back(&z);
    // Cost centre and position lead in both orders; nOrder 2 puts the name before the date, any
    // other value the date before the name. Full ties keep the order of the input. Pointers are
    // sorted, so `zeilen` must outlive the loop below.
    std::stable_sort(auswahl.begin(), auswahl.end(), [nOrder](const Zeitzeile* a, const Zeitzeile* b) {
        if (nOrder == 2)
            return std::tie(a->kostenstelle, a->pos, a->name, a->datum, a->beginn) < std::tie(b->kostenstelle, b->pos, b->name, b->datum, b->beginn);
        return std::tie(a->kostenstelle, a->pos, a->datum, a->name, a->beginn) < std::tie(b->kostenstelle, b->pos, b->datum, b->name, b->beginn);
    });
    // The date goes in twice: as a date in "datum" and as text padded to 80 characters in
    // "Kostenart", the column that holds the supplier or the work step in the other lists.
    for (const Zeitzeile* z : auswahl)
        rows.addRow({Value(z->pos), Value(1), Value(1), Value(z->datum.toString(QStringLiteral("dd.MM.yyyy")).leftJustified(80)),
                     Value(z->name), Value(z->vorname), Value(z->persnr), Value(z->istzeit), Value(z->lohn), zwei(Decimal(0)),
                     zwei(Decimal(0)), Value(z->arbeitsschritt), Value(z->stundensatz), Value(z->datum), Value(z->faktor),
                     Value(Decimal(0)), Value(Decimal(0)), Value(QStringLiteral("Std. ")), Value(QString(20, u' ')),
                     Value(z->kostenstelle), Value(z->beginn), Value(z->ende), Value(z->lzusatz), Value(z->lzuschlag), Value(z->zgnr),
                     Value(z->lohCbez), Value(QString())});
    return rows;
}

// Cost lines are laid into the columns of the time lines: supplier in "kostenart", vorgang in
// "name", nr in "Vorname", quantity in "stunden" and value in "lohn". The same values follow under
// their own names at the end, for a layout that prints this list alone.
report::Rows materialliste(const std::vector<Kostenzeile>& zeilen, const QDate& dvon, const QDate& dbis) {
    report::Rows rows(QStringLiteral("cureing"),
                      namen({"ntyp", "ntyp2", "kostenart", "name", "Vorname", "datum", "stunden", "lohn", "arbeitsschritt", "stundensatz",
                             "kgpreis", "einheit", "einheit2", "gewicht", "teuzu", "rabatt", "rgnr", "lz", "sz", "tza", "tzb", "lieferant",
                             "text", "text2", "menge", "vorgang", "nr"}));
    std::vector<const Kostenzeile*> auswahl;
    for (const Kostenzeile& k : zeilen)
        if (imZeitraum(k.datum, dvon, dbis))
            auswahl.push_back(&k);
    std::stable_sort(auswahl.begin(), auswahl.end(),
                     [](const Kostenzeile* a, const Kostenzeile* b) { return std::tie(a->lieferant, a->datum) < std::tie(b->lieferant, b->datum); });
    for (const Kostenzeile* k : auswahl)
        // The two units change places.
        rows.addRow({Value(1), Value(k->ntyp2), Value(k->lieferant), Value(k->vorgang), Value(k->nr), Value(k->datum), Value(k->menge),
                     Value(k->wert), Value(k->text), Value(Decimal(0)), Value(k->kgpreis), Value(k->einheit2), Value(k->einheit),
                     Value(k->gewicht), Value(k->teuzu), Value(k->rabatt), Value(k->rgnr), Value(k->lz), Value(k->sz), Value(k->tza),
                     Value(k->tzb), Value(k->lieferant), Value(k->text), Value(k->text2), Value(k->menge), Value(k->vorgang), Value(k->nr)});
    return rows;
}

// One row per work step and person: two bookings of 1.5 and 2 hours by the same person on the same
// step become one row of 3.5 hours. The step name is put into "kostenart", while "arbeitsschritt"
// stays empty.
report::Rows schrittsummen(const std::vector<Zeitzeile>& zeilen, const QDate& dvon, const QDate& dbis) {
    report::Rows rows(QStringLiteral("curbericht2"),
                      namen({"ntyp", "ntyp2", "stunden", "lohn", "kostenart", "arbeitsschritt", "name", "vorname", "stundensatz", "datum",
                             "einheit"}));
    // The map's key order is also the order of the rows: step, name, first name.
    std::map<std::tuple<QString, QString, QString>, std::pair<Decimal, Decimal>> summen;
    for (const Zeitzeile& z : zeilen)
        if (imZeitraum(z.datum, dvon, dbis)) {
            auto& [stunden, lohn] = summen[{z.arbeitsschritt, z.name, z.vorname}];
            stunden = add(stunden, z.istzeit);
            lohn = add(lohn, z.lohn);
        }
    for (const auto& [schluessel, s] : summen)
        rows.addRow({Value(2), Value(3), Value(s.first), Value(s.second), Value(std::get<0>(schluessel)), Value(QString()),
                     Value(std::get<1>(schluessel)), Value(std::get<2>(schluessel)), Value(QString()), Value(QDate()),
                     Value(QStringLiteral("Std. "))});
    return rows;
}

// Appends rows by column name, not by position, so the two lists may differ in order and number of
// columns. Target columns the source lacks, such as "Pos" for material lines, get an empty value;
// source columns the target lacks, such as "menge", are left out.
void anhaengen(report::Rows& ziel, const report::Rows& von) {
    std::vector<int> quelle;
    // An exact name is preferred; -1 marks the columns left for the second pass, where for example
    // "Vorname" finds "vorname".
    for (const QString& c : ziel.columns())
        quelle.push_back(int(von.columns().indexOf(c, 0)));
    // Names compared as the layouts read them, case ignored.
    for (std::size_t i = 0; i < quelle.size(); ++i)
        if (quelle[i] < 0)
            for (int j = 0; j < von.columns().size(); ++j)
                if (von.columns()[j].compare(ziel.columns()[int(i)], Qt::CaseInsensitive) == 0)
                    quelle[i] = j;
    for (int r = 0; r < von.count(); ++r) {
        std::vector<Value> zeile;
        for (const int q : quelle)
            zeile.push_back(q >= 0 ? von.row(r)[std::size_t(q)] : Value());
        ziel.addRow(std::move(zeile));
    }
}

namespace {

struct Lauf {
    output::PrintContext& druck;
    bool exportieren;
    bool fortsetzen = false;  // the next list continues the overview's set
    // Set once the missing export has been reported, so a run with several lists shows the message
    // a single time.
    bool exportFehlt = false;
};

// Sends one list either to the export, where the layout plays no part, or to the report printer.
void ausgeben(Lauf& lauf, const report::Rows& liste, const char* layout) {
    if (lauf.exportieren) {
        const NachkalkDienste& d = nachkalkDienste();
        if (d.excelExport)
            d.excelExport(liste);
        else if (!lauf.exportFehlt) {
            lauf.exportFehlt = true;
            dienstFehlt(QStringLiteral("excelExport"));
        }
        return;
    }
    lauf.druck.pageNumber = 1;
    lauf.druck.pageTotal = 1;
    lauf.druck.lnopreview = false;
    // False just for the list that directly follows the overview; the flag is used up here, so a
    // later list opens a set of its own again.
    lauf.druck.lfirstreportinset = !lauf.fortsetzen;
    lauf.fortsetzen = false;
    output::ReportData data;
    // Only the address is handed over, so the list has to live until prg_report returns.
    data.rows = &liste;
    output::ReportArgs args;
    args.creport = n(layout);
    args.nformat = 7;
    output::prg_report(lauf.druck, data, args);
}

// Tells whether a layout can be resolved; nachkalkDrucken decides by it which lists are printed
// separately.
bool vorhanden(const output::PrintContext& druck, const char* layout) { return !output::resolveLayout(druck, n(layout)).isEmpty(); }

// The SQL must have exactly one placeholder, for the id. An id of 0 means "no reference" and gives
// an empty text without a query.
QString lesen(db::DataSession& s, const QString& sql, qint64 id) {
    if (id == 0)
        return {};
    const QVariant v = s.database().scalar(sql, {id});
    return v.toString().trimmed();
}

// Sets the values by the names under which the reports read them. It must run after aktualisieren,
// since it takes the totals from nk at the time of the call; the two revenues come in from the
// caller.
void druckwerte(Nachkalkulation& nk, output::PrintContext& druck, const Decimal& erloes, const Decimal& erloes2, const QDate& dvon,
                const QDate& dbis) {
    namespace Pe = mivo::fields::person;
    namespace Ar = mivo::fields::artikel;
    expr::Variables& v = druck.values;
    const Zahlen& z = nk.zahlen();
    db::DataSession& s = nk.session();
    const qint64 pos = nk.npos();
    db::Cursor* b = nk.beleg();
    // Stays null for a whole document, and the position's values below then become empty texts.
    db::Cursor* p = pos != 0 ? nk.position() : nullptr;
    v.set(QStringLiteral("lkopf"), Value(false));
    v.set(QStringLiteral("lfuss"), Value(false));
    druck.lkopf = druck.lfuss = false;
    v.set(QStringLiteral("erlös"), Value(erloes));
    v.set(QStringLiteral("erlös2"), Value(erloes2));
    v.set(QStringLiteral("nistzeit"), Value(z.istzeit));
    v.set(QStringLiteral("nistlohn"), Value(z.istlohn));
    v.set(QStringLiteral("nistmat"), Value(z.istmat));
    v.set(QStringLiteral("nistfremd"), Value(z.istfremd));
    v.set(QStringLiteral("nistmasch"), Value(z.istmasch));
    v.set(QStringLiteral("nistrueck"), Value(z.istrueck));
    v.set(QStringLiteral("nistspesen"), Value(z.istsonst));
    v.set(QStringLiteral("nsollzeit"), Value(z.sollzeit));
    v.set(QStringLiteral("nsollfremd"), Value(z.sollfremd));
    v.set(QStringLiteral("nsollmasch"), Value(z.sollmasch));
    v.set(QStringLiteral("nsollrueck"), Value(z.sollrueck));
    v.set(QStringLiteral("nsollohn"), Value(z.solllohn));
    v.set(QStringLiteral("nsollspesen"), Value(z.sollsonst));
    v.set(QStringLiteral("nmat"), Value(z.sollmat));
    const QString bearbeiter = b ? lesen(s, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Pe::per_cname, Pe::kTable, Pe::per_nid),
                                         b->value(n(A::auf_nbearb)).toInt())
                                 : QString();
    v.set(QStringLiteral("bearbeiter"), Value(bearbeiter));
    v.set(n(P::adt_npos), Value(p ? p->value(n(P::adt_npos)).toString().trimmed() : QString()));
    // A whole document has no position text, so its subject takes that place.
    v.set(n(P::adt_mpos), Value(p ? p->value(n(P::adt_mpos)).toString() : b ? b->value(n(A::auf_cbetreff)).toString() : QString()));
    v.set(n(Ar::art_nnr), Value(p ? lesen(s, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Ar::art_nnr, Ar::kTable, Ar::art_nid),
                                                     p->value(n(P::adt_nartid2)).toInt())
                                               : QString()));
    v.set(n(P::adt_nmenge), p ? Value(p->value(n(P::adt_nmenge)).toDecimal()) : Value(QString()));
    v.set(n(P::adt_ckonr), Value(b ? b->value(n(A::auf_ckonr)).toString().trimmed() : QString()));
    v.set(n(A::auf_cfaufnr), Value(b ? b->value(n(A::auf_cfaufnr)).toString().trimmed() : QString()));
    if (pos != 0)
        v.set(QStringLiteral("nposid"), Value(pos));
    v.set(QStringLiteral("dvon"), Value(dvon));
    v.set(QStringLiteral("dbis"), Value(dbis));
}

}  // namespace

// Runs the whole print or export. The order matters: pending input is saved first, and the period
// must be known before the recalculation whose figures all lists use. False means that the period
// service is missing or the dialog was cancelled; by then host.speichern has run, but no choice is
// stored and nothing printed.
bool nachkalkDrucken(Nachkalkulation& nk, const ListenHost& host, bool exportieren, output::PrintContext& druck, const QDate& heute) {
    if (host.speichern)
        host.speichern();
    const NachkalkDienste& d = nachkalkDienste();
    const qint64 pos = nk.npos();
    db::Cursor* b = nk.beleg();
    db::Cursor* p = pos != 0 ? nk.position() : nullptr;
    // A whole document uses its stored value, a position its price times quantity: 2.333 times 2
    // is 4.666 and becomes 4.67. Without a cursor the revenue is 0.
    const Decimal erloes = pos == 0 ? (b ? b->value(n(A::auf_nwert)).toDecimal() : Decimal(0))
                                    : (p ? runden(mul(p->value(n(P::adt_nvk)).toDecimal(), p->value(n(P::adt_nmenge)).toDecimal()), 2)
                                         : Decimal(0));
    // Copied before aktualisieren, so the recalculation for the chosen period does not alter the
    // printed figure.
    const Decimal erloes2 = nk.zahlen().erloes2;

    Zeitraumfrage frage;
    const QDate eingang = b ? b->value(n(A::auf_deing)).toDate() : QDate();
    // A document with auf_deing 01.04.2024 proposes 02.01.2024 as the start; without that date the
    // start stays open.
    frage.dvon = eingang.isValid() ? eingang.addDays(-90) : QDate();
    frage.dbis = heute.addDays(10);
    static const char* const schalter[4] = {"l1", "l2", "l3", "l4"};
    static const char* const vorgaben[4] = {"1", "1", "1", "0"};
    // The three arrays go by the same index, so entry i must mean the same check box in each, and
    // in `gewaehlt` below.
    bool* haken[4] = {&frage.l1, &frage.l2, &frage.l3, &frage.l4};
    for (int i = 0; i < 4; ++i)
        *haken[i] = frame::getsetting(n(schalter[i]), n(vorgaben[i])).toString().trimmed() == u"1";
    if (!d.zeitraum) {
        dienstFehlt(QStringLiteral("zeitraum"));
        return false;
    }
    const std::optional<Zeitraumantwort> a = d.zeitraum(frage);
    if (!a)
        return false;
    const bool gewaehlt[4] = {a->l1, a->l2, a->l3, a->l4};
    // Stored as "1" or "0", the form the loop above reads, so this choice is the proposal next
    // time.
    for (int i = 0; i < 4; ++i)
        frame::savesetting(n(schalter[i]), gewaehlt[i] ? QStringLiteral("1") : QStringLiteral("0"));

    nk.aktualisieren(a->dvon, a->dbis);
    druckwerte(nk, druck, erloes, erloes2, a->dvon, a->dbis);
    const NachkalkErgebnis& e = nk.ergebnis();
    Lauf lauf{druck, exportieren};

    // Built even when l3 is off, because the material lines and step sums may be appended to it
    // below.
    report::Rows bericht = detailliste(e.curplanung, a->dvon, a->dbis, a->nOrder, a->l3);
    if (a->l3 && vorhanden(druck, kLohnliste))
        ausgeben(lauf, bericht, kLohnliste);
    if (a->l4) {
        if (d.nachkalkueb) {
            Uebersichtaufruf u{nk.naufid(), pos, nk.zahlen().erloes, true, a->dvon, a->dbis, {}, {}};
            d.nachkalkueb(u, druck);
            // The overview opened the print set, so the next list has to join it. An export prints
            // no lists that could continue it.
            lauf.fortsetzen = !exportieren;
        } else {
            // A missing overview does not end the run; the next list then starts the set itself.
            dienstFehlt(QStringLiteral("nachkalkueb"));
        }
    }
    // Stays unset when l1 is off or there are no cost lines. If there are some but none in the
    // period, the list exists without rows and is still put out.
    std::optional<report::Rows> eing;
    if (a->l1 && !e.kalkdetails.empty()) {
        eing = materialliste(e.kalkdetails, a->dvon, a->dbis);
        anhaengen(bericht, *eing);
    }
    // Decides between two ways of output. With the material layout present, material and step sums
    // go out as lists of their own; without it, time lines, material and sums are collected in
    // `bericht` and go out as one list at the end. With l1, l2 and l3 ticked, that one list holds
    // them in this order.
    const bool getrennt = vorhanden(druck, kMaterialliste);
    if (getrennt && eing)
        ausgeben(lauf, *eing, kMaterialliste);
    if (a->l2) {
        const report::Rows summen = schrittsummen(e.curplanung, a->dvon, a->dbis);
        if (getrennt)
            ausgeben(lauf, summen, kNachkalkulation3);
        anhaengen(bericht, summen);
    }
    if (!getrennt)
        ausgeben(lauf, bericht, kNachkalkulation3);

    // Asked after the output, and just when there is a document to take the date. Any answer but
    // Yes leaves auf_dnk as it was, and the run still counts as done.
    if (frame::getglobsetting(QStringLiteral("NachkalkDatumSpeichern"), QStringLiteral("0")).trimmed() == u"1" && b) {
        const QString frage2 = QStringLiteral("Wollen Sie das Datum der Nachkalkulation speichern?\nDamit werden zukünftige Arbeitsschritte und "
                                              "Lagerbuchungen \n im Fehlerprotokoll des Personalbereichs aufgeführt");
        if (frame::basemsgbox(frage2, frame::ButtonsYesNo + frame::IconQuestion, QString()) == frame::ResultYes)
            b->setValue(n(A::auf_dnk), db::Value(heute));
    }
    return true;
}

}  // namespace mivo::sales::postcosting
