/*
 * Carries out one print run for the state of the print dialog. `drucken` builds a `Lauf`, whose
 * `run` fills the context, settles printer and copies, collects the records and then takes one of
 * two ways: a command that mentions `m.nid` is compiled once and executed per record, other
 * commands are executed once for the list. Both ways hand their rows to the report runner or run a
 * script of registered routines. The steps share the context `k`; `werteSetzen` copies it to the
 * variables that conditions and scripts read, so changes to `k` must precede that call.
 */
#include "sales/print/Drucklauf.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "output/ReportRun.h"
#include "sales/print/Abschlagsabzuege.h"
#include "sales/print/Belegtexte.h"
#include "sales/print/Belegvorrat.h"
#include "sales/print/DruckbefehlText.h"
#include "sales/print/DruckdefinitionText.h"
#include "sales/print/Druckfolgen.h"
#include "sales/print/DrucklaufDaten.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Commands.h"
#include "platform/expr/ExprError.h"
#include "sales/documents/Auftragswert.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace mivo::sales::print {

namespace {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace R = F::adresse;
namespace B = F::bestell;

QString t(const char* text) { return QString::fromUtf8(text); }
namespace bt = befehltext;

const QString kBefehlFehler = QStringLiteral("Es ist ein Fehler beim Ausführen des Druckbefehls aufgetreten");

// Type codes whose documents are rows of `auftrag`. In a record run they are read ahead and pass
// through `beleg()` before printing.
bool istBeleg(int typ) {
    static const int kinds[] = {9, 10, 11, 13, 14, 51, 114, 9013};
    return std::find(std::begin(kinds), std::end(kinds), typ) != std::end(kinds);
}
// The type codes of the supplier documents (rows of `bestell`).
bool istEinkaufsbeleg(int typ) {
    static const int kinds[] = {12, 19, 2012, 3012, 4012, 5012, 1214, 112, 119};
    return std::find(std::begin(kinds), std::end(kinds), typ) != std::end(kinds);
}
// For these formats the dialog's choice of header, footer and exemplars counts; for the others
// `run()` switches header and footer on and leaves one copy.
bool istPapier(int nformat) { return nformat == 0 || nformat == -2 || nformat == -3 || nformat == 7; }
// PDF, RTF and TIFF: the run names the file each record writes.
bool istDateiformat(int nformat) { return nformat == 1 || nformat == 8 || nformat == 2 || nformat == 3; }

QString glob(const DruckKontext& k, const char* key) { return k.setting(t(key)); }
QString platz(const char* key, const QString& fallback = QStringLiteral("0"), const QString& path = {}) {
    return frame::getsetting(t(key), fallback, path).toString();
}

// Removes blanks and the characters . / \ ! : ? * + - of a document number.
QString nummerFuerDatei(QString nummer) {
    // Compiled once for the whole process. `RE-24/017` becomes `RE24017`, which fits into a file
    // name.
    static const QRegularExpression weg(QStringLiteral("[\\s./\\\\!:?*+\\-]"));
    return nummer.remove(weg);
}

// The given output file's folder, the number and its extension.
QString dateiMitNummer(const QString& datei, const QString& nummer) {
    // `out/Druck.pdf` with number `24017` gives `out/24017.pdf`; a name without extension gives
    // just `out/24017`. The old base name is dropped in both cases.
    const QFileInfo info(datei);
    const QString ext = info.suffix();
    return QDir(info.path()).filePath(ext.isEmpty() ? nummer : nummer + QLatin1Char('.') + ext);
}

void melden(const QString& text, int type, const QString& title = {}) { frame::basemsgbox(text, type, title); }
bool frage(const QString& text, const QString& title) {
    return frame::basemsgbox(text, frame::ButtonsYesNo + frame::IconQuestion, title) == frame::ResultYes;
}
void nichtVerfuegbar(const char* name) {
    frame::nichtVerfuegbar(name, QStringLiteral("%1 nicht verfügbar").arg(t(name)), frame::IconExclamation);
}

// The tables whose rows a record definition's condition names, by field prefix.
QString tabelleDerBedingung(const expr::Expression& bedingung, const db::DataSession& session) {
    // The first name with a known prefix and a table in the session's catalog decides: for
    // `adt_naufid = m.nid` the variable `m.nid` is passed over and the prefix `adt_` leads to
    // `auftragdetail`. An empty result tells `berichtDrucken` to print the record itself or the
    // record set.
    for (const expr::NameRef& n : bedingung.names()) {
        if (n.memvar)
            continue;
        const int us = n.name.indexOf(QLatin1Char('_'));
        if (us <= 0)
            continue;
        static const std::pair<const char*, const char*> bekannt[] = {
            {"adt_", "auftragdetail"}, {"auf_", "auftrag"}, {"adr_", "adresse"}, {"bes_", "bestell"},
            {"bdt_", "bestelldetails"}, {"far_", "fertauftrag"}, {"brg_", "bürgschaft"}};
        const QString prefix = n.name.left(us + 1).toLower();
        for (const auto& [p, table] : bekannt)
            if (prefix == QLatin1String(p) && session.catalog() && session.catalog()->table(t(table)))
                return t(table);
    }
    return {};
}

// A record copied out of the cursor, so that the loop does not depend on the cursor's position or
// filter while reports run. `zeile` stays empty for the dialog's single record, which is known by
// its ids alone.
struct Datensatz {
    qint64 id = 0, aufid = 0, adrid = 0;
    std::vector<expr::Value> zeile;  // every column of `curerg` (list copies)
};

// A compiled command of a definition: a report run or a script of registered routines.
struct Befehl {
    bool report = false;
    QString bericht;        // report name (third word)
    expr::Script script;
    bool kompiliert = false;
};

// The command being executed, for the routines it calls.
Befehlsumgebung*& befehlsumgebung() {
    // Null while no script runs. `ausfuehren` points it to an environment on its own stack and
    // puts the former pointer back, so nested scripts find their own. Each thread has its own
    // pointer.
    static thread_local Befehlsumgebung* u = nullptr;
    return u;
}

// One object serves one run: column names and printed records are appended and not cleared, so
// `run()` must not be called twice. It keeps references to session, dialog and context, which must
// outlive it.
class Lauf {
public:
    Lauf(db::DataSession& s, DruckDialogStand& d, DruckKontext& k, int nformat, int noutput, QString* cfileOut,
         bool lemail, qint64 nadrid)
        : session(s), dialog(d), k(k), nformat(nformat), noutput(noutput), cfileOut(cfileOut), lemail(lemail),
          nadridFilter(nadrid) {}

    bool run();

private:
    db::DataSession& session;
    DruckDialogStand& dialog;
    DruckKontext& k;
    const int nformat;
    int noutput;
    // May be null. On entry it holds the proposed file name; `ende()` replaces it by the files the
    // run recorded.
    QString* cfileOut;
    const bool lemail;
    const qint64 nadridFilter;

    // Without a value when the dialog has neither a single record nor a selection: a list run then
    // reads `curerg` directly, a record run reports that there are no data. A value may still
    // become empty through the address filter.
    std::optional<std::vector<Datensatz>> curdata;
    QStringList curergSpalten;
    std::vector<GedruckterDatensatz> gedruckt;
    QString ausgabe;  // output file of the record
    expr::Expression bedingung;
    // The condition selects exactly the record's document's positions by flags (adt_naufid =
    // m.nid and logical clauses): its rows come from the document's rows read ahead.
    bool positionenJeBeleg = false;
    Befehl befehl;
    bool einbehaltGemeldet = false;
    // An offer left out for its discount limits: the others print, the run reports failure.
    bool rabattUebersprungen = false;
    // Kept apart from `k.print.ncopies`, which an invoice's address may change for its own record;
    // the next invoice starts from this count again.
    int exemplareLauf = 1;  // exemplars chosen for the run (step 2)
    // The reports the record's definition ran and those that made their output: a record whose
    // reports all failed was not printed, so nothing after the print may count it.
    int berichte = 0, berichteGemacht = 0;
    QString belegName;  // title and number of the record, for the messages naming it
    // Addresses do not change during a run; the record's document is read once per record.
    std::map<qint64, std::optional<report::Rows>> adressen;
    std::map<qint64, QString> anreden;  // letter salutations by address
    std::optional<report::Rows> belegZeile;
    qint64 belegId = 0;
    std::optional<Belegvorrat> vorrat;  // the run's documents read ahead
    // Null when the run has no store or the store gives nothing for this id; callers then read
    // through the session.
    const Belegdaten* vorgelesen(qint64 id) { return vorrat ? vorrat->daten(id) : nullptr; }
    const std::optional<report::Rows>& adresse(qint64 id) {
        // A missing address is remembered as well, and id 0 is stored without a query. Entries of
        // a `std::map` do not move, so a returned reference stays valid while further addresses
        // are added.
        auto it = adressen.find(id);
        if (it == adressen.end())
            it = adressen.emplace(id, id ? sitzungsZeile(session, QStringLiteral("adresse"), id) : std::nullopt).first;
        return it->second;
    }
    // The reference points to the one member `belegZeile`, so a call with another id changes what
    // an earlier caller holds. `beleg()` keeps such a reference and therefore must not ask for
    // another document while it works.
    const std::optional<report::Rows>& dokument(qint64 id) {
        if (belegId != id) {
            if (const Belegdaten* b = vorgelesen(id)) {
                // Emptied first: a header read ahead without a row means the document was not
                // found, and the row of the previous one must not remain.
                belegZeile.reset();
                if (b->kopf.count() > 0) {
                    belegZeile.emplace(b->kopf.alias(), b->kopf.columns());
                    belegZeile->addRow(b->kopf.row(0));
                }
            } else {
                belegZeile = sitzungsZeile(session, QStringLiteral("auftrag"), id);
            }
            // Set even when no row was found, so a missing document is not searched twice for the
            // same record.
            belegId = id;
        }
        return belegZeile;
    }

    expr::Variables& werte() { return k.print.values; }
    void wert(const char* name, const expr::Value& v) { werte().set(t(name), v); }
    void werteSetzen();
    void ende();
    // Tells which record was left out and why.
    void nichtGedruckt(const QString& grund) {
        melden(QStringLiteral("%1 wurde nicht gedruckt: %2").arg(belegName.isEmpty() ? k.cTitel : belegName, grund),
               frame::IconExclamation, t("Drucken"));
    }

    bool start();
    bool datensaetze();
    bool einzelDatensatz();
    bool bestellFreigabe(qint64 besid, const report::Rows& bes);
    std::optional<bool> definitionVorbereiten(const Druckeintrag& e, const QString& kommando);
    bool datensatzDefinition(const Druckeintrag& e, const QString& kommando);
    // `Weiter` goes on and in the end counts the record as printed; `Ueberspringen` leaves out
    // this record and takes the next; `Stopp` ends the run with false, without the actions due
    // after the records.
    enum class Schritt { Weiter, Ueberspringen, Stopp };
    Schritt einDatensatz(const Druckeintrag& e, const QString& kommando, const Datensatz& d);
    Schritt beleg(const Druckeintrag& e, const Datensatz& d);
    std::optional<bool> ausfuehren(const Druckeintrag& e, const Datensatz* d, bool mitMeldung);
    void berichtDrucken(const QString& bericht, const QString& bedingungsText, const expr::Expression& cond,
                        const Datensatz* d, const QString& fax);
    bool listenDefinition(const Druckeintrag& e, const QString& kommando);
    void curberichtBauen(report::Rows& into);
    void folgen(Druckfolgezeitpunkt wann, const Druckeintrag& e, bool datensatz);
};

// Copies one way: what a script changes in these variables does not return to `k`, except
// `labort`, which `ausfuehren` reads back. It has to be called again whenever `k` changed and a
// condition, script or layout should see it.
void Lauf::werteSetzen() {
    wert("nid", k.nid);
    wert("naufid", k.naufid);
    wert("nadrid", k.nadrid);
    wert("nadrid3", k.nadrid3);
    wert("nbearb", k.nbearb);
    wert("nAdtID", k.nAdtID);
    wert("cTitel", k.cTitel);
    wert("cnummer", k.cnummer);
    wert("cemail", k.cemail);
    wert("cfax", k.cfax);
    wert("cFaxNr", k.cFaxNr);
    wert("ncopies", k.print.ncopies);
    wert("lkopf", k.print.lkopf);
    wert("lfuss", k.print.lfuss);
    wert("lmail", k.lmail);
    wert("lfax", k.lfax);
    wert("lpreis", k.lpreis);
    wert("lSkizze", k.lSkizze);
    wert("ldruck", k.ldruck);
    wert("labort", k.labort);
    wert("nanzpos", k.nanzpos);
    wert("nFaktor", k.nFaktor);
    wert("akt_nwerid", k.akt_nwerid);
    wert("nformat", nformat);
    wert("noutput", noutput);
    wert("cfile", cfileOut ? *cfileOut : QString());
    std::vector<expr::Value> ids;
    for (qint64 id : k.aauswahl)
        ids.push_back(id);
    werte().setArray(t("aauswahl"), std::move(ids));
}

// Step 1: the run's values, the user's texts, the plant and the own address.
bool Lauf::start() {
    frame::AppContext& app = frame::appContext();
    // Settings access, folder, login and user are filled in just where the caller left them empty,
    // so a caller can bring its own.
    if (!k.print.globalSetting)
        k.print.globalSetting = [](const QString& key) { return frame::getglobsetting(key, druckVorgabe(key)); };
    if (!k.featureSwitch)
        k.featureSwitch = [](const QString& key) { return frame::gettestsetting(key); };
    if (k.print.programFolder.isEmpty())
        k.print.programFolder = app.paths.cdefpath;
    if (k.print.firmLogin.isEmpty())
        k.print.firmLogin = app.run.cfirmalogin;
    if (k.nuserlogin == 0)
        k.nuserlogin = app.user.nuserlogin;
    k.labort = false;
    k.nanzpos = 0;
    k.print.pageNumber = k.print.pageTotal = 1;
    k.print.copies = frame::ReportCopies{};
    k.print.ncopies = 1;
    k.lmail = dialog.lmail;
    k.lfax = dialog.lfax;
    k.lpreis = dialog.lpreis;
    k.lSkizze = dialog.lSkizze;
    k.print.lkopf = k.print.lfuss = dialog.kopfFuss;
    // The title: first word of the chosen entry's shown text (list and grid show the same text).
    if (dialog.gewaehlt)
        k.cTitel = bt::wort(dialog.gewaehlt->text, 0);
    k.cemail = dialog.cmail2.trimmed().isEmpty() ? dialog.cmail : dialog.cmail + QLatin1Char(',') + dialog.cmail2;
    k.cfax = k.cFaxNr = dialog.cfax;
    k.nid = dialog.nid;
    k.ldruck = dialog.ldruck;
    // The position id comes from the current row of `curAdt`, if the caller has it open and on a
    // row; otherwise the context keeps its former value.
    if (db::Cursor* adt = session.cursor(QStringLiteral("curAdt")); adt && !adt->eof() && adt->hasField(t(D::adt_nid)))
        k.nAdtID = adt->value(t(D::adt_nid)).toInt();
    benutzertexte(session, k);
    // Plant: the first folder of the record with a plant, unless the definition keeps it.
    const bool planttreu = dialog.gewaehlt && dialog.gewaehlt->lnowerid;
    if (!planttreu) {
        qint64 id = dialog.nid;
        if (id == 0)
            if (db::Cursor* erg = session.cursor(QStringLiteral("curerg")); erg && !erg->eof() && erg->hasField(t("interne_id")))
                id = erg->value(t("interne_id")).toInt();
        if (id != 0) {
            namespace K = F::kategorien;
            namespace Z = F::katzuordnung;
            const QVariant werk = session.database().scalar(
                db::sqlText(u"SELECT k.{} FROM {} z JOIN {} k ON k.{} = z.{}"
                            u" WHERE z.{} = ? AND k.{} = ? AND (k.{} IS NULL OR k.{} = ?) ORDER BY z.{}",
                            K::kat_nwerid, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, K::kat_ntyp, K::kat_lohne,
                            K::kat_lohne, Z::akt_nid),
                {id, dialog.nstatus, false});
            // Without a matching folder, or with null in the plant found, `akt_nwerid` keeps the
            // value it had.
            if (werk.isValid() && !werk.isNull())
                k.akt_nwerid = werk.toLongLong();
        }
    }
    eigeneAdresse(session, k);
    return true;
}

// Step 3.1/3.2: the marked rows of `curerg` in the dialog's order, and the record set.
bool Lauf::datensaetze() {
    db::Cursor* erg = session.cursor(QStringLiteral("curerg"));
    k.aauswahl.clear();
    std::vector<Datensatz> alle, markiert;
    if (erg) {
        for (const db::FieldMeta& f : erg->fields())
            curergSpalten << f.name;
        // A column the list does not have gives a negative index; its value then counts as 0, or
        // the row as not marked.
        const int fid = erg->fieldIndex(t("interne_id")), fauf = erg->fieldIndex(t("interne_aufid")),
                  fadr = erg->fieldIndex(t("interne_adrid")), fmark = erg->fieldIndex(t("auswahl"));
        // Rows are addressed by number and the order is built beside the cursor, so the caller's
        // position and sorting stay untouched. Rows the cursor reports as not visible are left
        // out.
        std::vector<int> reihe;
        for (int r = 0; r < erg->rowCount(); ++r)
            if (erg->isVisible(r))
                reihe.push_back(r);
        // `corder` holds a field name and perhaps a direction: `auf_dldate DESC` sorts by
        // `auf_dldate`, descending. An empty or unknown field leaves the cursor's own order.
        const QString feldName = bt::wort(dialog.corder, 0);
        const bool absteigend = bt::wort(dialog.corder, 1).startsWith(QLatin1String("DESC"), Qt::CaseInsensitive);
        if (const int of = feldName.isEmpty() ? -1 : erg->fieldIndex(feldName); of >= 0)
            std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
                // Equal values keep their order through the stable sort; values that cannot be
                // compared raise an error and count as not before one another.
                const expr::Value va = expr::Value::fromDb(erg->value(a, of)), vb = expr::Value::fromDb(erg->value(b, of));
                try {
                    return expr::compareValues(absteigend ? expr::Op::Gt : expr::Op::Lt, va, vb).asBool();
                } catch (const expr::ExprError&) {
                    return false;
                }
            });
        for (int r : reihe) {
            Datensatz d;
            d.id = fid >= 0 ? erg->value(r, fid).toInt() : 0;
            d.aufid = fauf >= 0 ? erg->value(r, fauf).toInt() : 0;
            d.adrid = fadr >= 0 ? erg->value(r, fadr).toInt() : 0;
            for (int f = 0; f < erg->fieldCount(); ++f)
                d.zeile.push_back(expr::Value::fromDb(erg->value(r, f)));
            const bool mark = fmark >= 0 && erg->value(r, fmark).toInt() != 0;
            // The marked ids go to `aauswahl` whichever set is printed, so scripts see the
            // selection even in a run over the whole list.
            if (mark) {
                k.aauswahl.push_back(d.id);
                markiert.push_back(d);
            }
            alle.push_back(std::move(d));
        }
    }
    // A single record takes precedence over a selection; `einzelDatensatz` fills the set for it
    // later. With 1 the visible rows are taken, with another value the marked ones; an empty set
    // ends the run before a definition is touched.
    if (dialog.auswahl != 0 && dialog.nid == 0) {
        curdata = dialog.auswahl == 1 ? alle : markiert;
        if (curdata->empty()) {
            melden(t("Keine Daten ausgewählt"), frame::IconExclamation);
            return false;
        }
    }
    return true;
}

// False ends the run, with the reason already shown. With the setting `Freigabe` other than 1
// orders print unchecked.
bool Lauf::bestellFreigabe(qint64 besid, const report::Rows& bes) {
    if (glob(k, "Freigabe") != QLatin1String("1"))
        return true;
    if (!druckpruefungen().checkOrderEnabling) {
        nichtVerfuegbar("CheckOrderEnabling");
        return false;
    }
    // The check may write the release into the order, so its flag is read again afterwards; the
    // row passed in serves when the order cannot be read.
    druckpruefungen().checkOrderEnabling(session, besid);
    const auto nach = sitzungsZeile(session, t("bestell"), besid);
    const report::Rows& zeile = nach ? *nach : bes;
    if (!feld(zeile, 0, t(B::bes_lfrei)).asBool()) {
        melden(QStringLiteral("Es ist noch keine Freigabe für Bestellung \"%1\" erfolgt!")
                   .arg(feld(zeile, 0, t(B::bes_nextid)).toDisplay().trimmed()),
               frame::IconExclamation, t("mivo"));
        return false;
    }
    return true;
}

// Step 3.3: the dialog's single record.
bool Lauf::einzelDatensatz() {
    // Fills the context from the record's own row. For types without a branch here, or when the
    // row is missing, `nadrid` and `naufid` keep what the caller put there and go into the record
    // as they are.
    const int typ = dialog.nstatus;
    const qint64 id = dialog.nid;
    if (typ == 8000) {
        if (auto b = sitzungsZeile(session, t("bürgschaft"), id)) {
            k.naufid = feld(*b, 0, t(F::buergschaft::brg_naufid)).asDecimal().toInt64().value_or(0);
            k.nadrid = feld(*b, 0, t(F::buergschaft::brg_nadrid)).asDecimal().toInt64().value_or(0);
        }
    } else if (istBeleg(typ)) {
        if (auto a = sitzungsZeile(session, t("auftrag"), id)) {
            k.nadrid = k.nadrid3 = feld(*a, 0, t(A::auf_nadrid)).asDecimal().toInt64().value_or(0);
            k.naufid = id;
            k.nbearb = feld(*a, 0, t(A::auf_nbearb)).asDecimal().toInt64().value_or(0);
            if (typ == 14 && k.schalter(t("zusammenfassenFuerLieferscheine")) == QLatin1String("1")) {
                // Marked in the caller's row when it holds the document; else written alone.
                db::Cursor* auf = session.cursor(t("auftrag"));
                if (auf && auf->kind() == db::CursorKind::Table && auf->locateById(id))
                    auf->setValue(t(A::auf_lfrei), db::Value(true));
                else
                    session.updateWhere(t("auftrag"), {{t(A::auf_lfrei), true}}, db::sqlText(u"{} = ?", A::auf_nid), {id});
            }
        }
    } else if (typ == 12 || typ == 19) {
        if (auto b = sitzungsZeile(session, t("bestell"), id)) {
            k.nadrid = feld(*b, 0, t(B::bes_nadrid)).asDecimal().toInt64().value_or(0);
            k.nadrid3 = feld(*b, 0, t(B::bes_nadrid3)).asDecimal().toInt64().value_or(0);
            k.naufid = feld(*b, 0, t(B::bes_naufid)).asDecimal().toInt64().value_or(0);
            k.nbearb = feld(*b, 0, t(B::bes_nbearb)).asDecimal().toInt64().value_or(0);
            if (!bestellFreigabe(id, *b))
                return false;
            // A missing routine ends the run: an order must not go out with its minimum value
            // unchecked.
            if (!druckpruefungen().minimunOrderValue) {
                nichtVerfuegbar("MinimunOrderValue");
                return false;
            }
            if (!druckpruefungen().minimunOrderValue(session, id))
                return false;
        }
    }
    briefanrede(session, k);
    bearbeitertexte(session, k);
    Datensatz d;
    d.id = id;
    d.aufid = k.naufid;
    d.adrid = k.nadrid;
    curdata = std::vector<Datensatz>{d};
    return true;
}

void Lauf::folgen(Druckfolgezeitpunkt wann, const Druckeintrag& e, bool datensatz) {
    // The dialog's single record brings its own document id; records from the list have one if
    // `curerg` has the column.
    const bool hatAufid = dialog.nid != 0 || curergSpalten.contains(t("interne_aufid"));
    // Initialised by position: the order must match the members of `Druckfolge`. The last member
    // keeps its default until the next line.
    Druckfolge folge{session, k, dialog, e, gedruckt, datensatz, hatAufid, lemail, nformat, vorrat ? &*vorrat : nullptr};
    // A record run counts by printed records, a list run by reports: three reports without output
    // set the flag, a script that ran no report does not.
    folge.nichtsAusgegeben = (datensatz && gedruckt.empty()) || (!datensatz && berichte > 0 && berichteGemacht == 0);
    druckfolgenAusfuehren(wann, folge);
}

// Reached by runs that got through their records. Earlier exits skip it, so the file name given by
// the caller stays as it was.
void Lauf::ende() {
    // Cursors the run made are gone already; the caller's stay as they were.
    dialog.geschlossen = true;
    if (cfileOut && !k.laufDateien.isEmpty())
        *cfileOut = k.laufDateien.join(QLatin1Char('\n'));
}

bool Lauf::run() {
    k.laufDateien.clear();
    k.lausdruckok = 0;
    k.laufAusgabe = cfileOut ? *cfileOut : QString();
    start();
    // Step 2: paper formats, printer, copies.
    if (!istPapier(nformat) && nformat != 7)
        k.print.lkopf = k.print.lfuss = true;
    if (istPapier(nformat))
        k.print.ncopies = std::max(1, dialog.exemplare);
    // Without footer the layouts read an empty `fusstext` (the print values hide it); the text
    // itself stays, so that "Als PDF-Speichern" from a preview without footer prints it.
    if (nformat == -2) {
        // The number is remembered per type, for type 13 under `Copies13`, and offered again next
        // time.
        const QString key = QStringLiteral("Copies%1").arg(dialog.nstatus);
        if (!druckerwahl().systemDialog) {
            nichtVerfuegbar("Druckerauswahl");
            return false;
        }
        const auto n = druckerwahl().systemDialog(std::max(1, frame::getsetting(key, QStringLiteral("1")).toInt()));
        if (!n)
            return false;
        k.print.ncopies = std::max(1, *n);
        frame::savesetting(key, QString::number(k.print.ncopies));
    } else if (nformat == -3) {
        if (!druckerwahl().auswahl) {
            nichtVerfuegbar("Druckerauswahl");
            return false;
        }
        const QString vor = frame::getsetting(t("printer"), QString(), k.print.firmLogin).toString();
        const auto gewaehlt = druckerwahl().auswahl(vor);
        if (!gewaehlt)
            return false;
        k.laufDrucker = *gewaehlt;
    }
    exemplareLauf = k.print.ncopies;
    // Step 3: the records.
    if (!datensaetze())
        return false;
    if (dialog.nid != 0 && !einzelDatensatz())
        return false;
    // Step 4: the chosen definition.
    if (!dialog.gewaehlt) {
        // Ends with true but without `ende()`, so the dialog is not marked as closed and the user
        // can choose.
        melden(t("Wählen Sie bitte einen Druck aus"), frame::IconExclamation);
        return true;
    }
    const Druckeintrag& e = *dialog.gewaehlt;
    // An empty command becomes `*`, so its first word is not REPORT. The parameter is appended
    // because it may carry the report's name: `REPORT FORM` with parameter `angebot` has `angebot`
    // as third word.
    const QString kommando =
        (e.befehl.trimmed().isEmpty() ? QStringLiteral("*") : e.befehl) + QLatin1Char(' ') + e.parameter.trimmed();
    if (bt::hat(kommando, "m.nid"))
        return datensatzDefinition(e, kommando);
    return listenDefinition(e, kommando);
}

// Compiles the command and the record condition once; a failure is shown as the command's
// error and ends the run (the dialog closes).
std::optional<bool> Lauf::definitionVorbereiten(const Druckeintrag& e, const QString& kommando) {
    befehl = {};
    befehl.report = bt::wort(kommando, 0).compare(QLatin1String("REPORT"), Qt::CaseInsensitive) == 0;
    befehl.bericht = bt::wort(kommando, 2);
    auto fehler = [&](int zeile, const QString& grund) {
        melden(kBefehlFehler + QLatin1Char('\n') + grund, frame::IconStop, QStringLiteral("Line %1").arg(zeile));
        k.labort = true;
        dialog.geschlossen = true;
        return std::optional<bool>(false);
    };
    if (!befehl.report) {
        try {
            befehl.script = expr::Script::compile(e.befehl.trimmed().isEmpty() ? QStringLiteral("*") : e.befehl,
                                                  druckbefehle());
            befehl.kompiliert = true;
        } catch (const expr::ScriptError& err) {
            return fehler(err.line(), err.reason());
        } catch (const expr::ExprError& err) {
            return fehler(1, err.message());
        }
        // Names nobody registered are found here, before the first record, so a run does not stop
        // halfway through its records for them.
        const QStringList unbekannt = befehl.script.unknownNames(druckbefehle());
        if (!unbekannt.isEmpty()) {
            const QStringList zeilen = e.befehl.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            int zeile = 1;
            for (int i = 0; i < zeilen.size(); ++i)
                if (zeilen[i].contains(unbekannt.first(), Qt::CaseInsensitive)) {
                    zeile = i + 1;
                    break;
                }
            return fehler(zeile, frame::nichtVerfuegbarText(unbekannt.first(), QStringLiteral("%1 nicht verfügbar").arg(unbekannt.first())));
        }
    }
    // The record condition: the parameter, else the command's FOR clause; compiled once, with
    // m.nid a name bound to the record printed (never its digits pasted in).
    const QString text = e.parameter.trimmed().isEmpty() ? zerlegeDruckbefehl(kommando).bedingung : e.parameter.trimmed();
    std::vector<expr::Expression> teile;
    try {
        if (!text.isEmpty())
            teile.push_back(expr::Expression::compile(text));
    } catch (const expr::ExprError& err) {
        return fehler(1, err.message());
    }
    // Blanks are removed for the comparison, so `adt_naufid = m.nid` and `adt_naufid=m.nid` are
    // treated alike; the compiled text keeps them.
    QString kompakt = text;
    kompakt.remove(QLatin1Char(' '));
    // The positions of the printed document ("adt_naufid=m.nid") print without internal,
    // cancelled and deducted positions.
    const QString jeBeleg = QLatin1String(D::adt_naufid) + QStringLiteral("=m.nid");
    auto ohne = [](const char* feld) { return expr::Expression::compile(QStringLiteral("!") + QLatin1String(feld)); };
    if (kompakt.contains(jeBeleg, Qt::CaseInsensitive)) {
        // Internal positions drop out unless the dialog asks for them; then the notice on
        // subtotals appears once, since the setting is written after it.
        if (!dialog.unterpos) {
            teile.push_back(ohne(D::adt_lintpos));
        } else if (platz("unterpos") == QLatin1String("0")) {
            melden(t("Beachten sie, dass die Summierungen der Zwischensummen\nbei nicht überarbeiteten Druckvorlagen falsch sein können"),
                   frame::IconInformation);
            frame::savesetting(t("unterpos"), QStringLiteral("1"));
        }
        teile.push_back(ohne(D::adt_lstorno));
        // A condition that names the deduction flag itself decides on those positions, so no
        // clause is added against it.
        if (!text.contains(QLatin1String(D::adt_labzugpos), Qt::CaseInsensitive))
            teile.push_back(ohne(D::adt_labzugpos));
    }
    bedingung = expr::Expression::allOf(teile);
    // Here the whole condition must be that one test. A further clause makes it false, and the
    // rows are then read through the session.
    positionenJeBeleg = kompakt.compare(jeBeleg, Qt::CaseInsensitive) == 0;
    return true;
}

bool Lauf::datensatzDefinition(const Druckeintrag& e, const QString& kommando) {
    // The result holds a value in each case: false after an error already shown, true when the
    // definition is ready.
    if (auto ok = definitionVorbereiten(e, kommando); !*ok)
        return false;
    // 5.3 prices of a purchase order.
    if (dialog.nstatus == 12 && glob(k, "druckabfrage") == QLatin1String("0"))
        k.lpreis = frage(QStringLiteral("%1 mit Preis drucken").arg(k.cTitel), t("Preis"));
    // 5.4 address filter.
    const qint64 adresse = nadridFilter != 0 ? nadridFilter : (dialog.nid != 0 ? k.nadrid : 0);
    if (!curdata) {
        melden(t("Es wurden keine Daten zum Drucken gefunden!"), frame::IconExclamation);
        return true;
    }
    // The filter may leave nothing: the loop is then passed over and the actions learn it from
    // `nichtsAusgegeben`.
    if (adresse != 0)
        std::erase_if(*curdata, [&](const Datensatz& d) { return d.adrid != adresse; });
    if (istBeleg(dialog.nstatus)) {
        std::vector<qint64> ids;
        for (const Datensatz& d : *curdata)
            ids.push_back(d.id);
        vorrat.emplace(session, std::move(ids));
    }
    // 5.5 shipping papers of one record.
    if (e.status == 20000 && curdata->size() == 1)
        dialog.ldruck = !frage(t("Druckvorschau anzeigen ?"), t("Drucken"));
    for (const Datensatz& d : *curdata) {
        const Schritt s = einDatensatz(e, kommando, d);
        // Stopping leaves at once: the actions due after the records do not run, not even for
        // records printed before.
        if (s == Schritt::Stopp)
            return false;
        // The record joins the list after its own `NachDatensatz` actions ran; those find it by
        // `kontext.nid`.
        if (s == Schritt::Weiter)
            gedruckt.push_back({d.id, d.aufid, d.adrid});
        // Tested before the next record, whose script would clear the flag.
        if (k.labort)
            return false;
    }
    folgen(Druckfolgezeitpunkt::NachDatensaetzen, e, true);
    // A mail not sent ended the run: nothing is stamped or posted for it.
    if (k.labort) {
        ende();
        return false;
    }
    folgen(Druckfolgezeitpunkt::Ende, e, true);
    ende();
    return !rabattUebersprungen;
}

// Takes one record through its checks, fills the context from its document, runs the definition
// and tests whether output came out. Values of the previous record are reset on the way, so the
// order of the numbered steps matters.
Lauf::Schritt Lauf::einDatensatz(const Druckeintrag& e, const QString& kommando, const Datensatz& d) {
    const int typ = dialog.nstatus;
    // 1 fax number and record.
    k.cFaxNr = dialog.cfax;
    belegId = 0;  // read again: an earlier record's run may have changed it
    belegName.clear();
    // A found address replaces the dialog's fax number even when its own is empty.
    if (d.adrid != 0)
        if (const auto& adr = adresse(d.adrid))
            k.cFaxNr = feld(*adr, 0, t(R::adr_cfax)).toDisplay().trimmed();
    // From here on `m.nid` in conditions means this record; `beleg()` already evaluates such a
    // condition.
    k.nid = d.id;
    werteSetzen();
    // 2 production papers of an order blocked for prepayment.
    if (typ == 11 && bt::hat(kommando, "fertbestimmungen")) {
        if (!druckpruefungen().auftragDurchVorkasseGesperrt) {
            nichtVerfuegbar("AuftragDurchVorkasseGesperrt");
            return Schritt::Stopp;
        }
        if (druckpruefungen().auftragDurchVorkasseGesperrt(session, d.id))
            return Schritt::Stopp;
    }
    if (typ == 11)
        kostenposition(session, k, d.id);
    // 4 exemplars of an invoice from its address.
    if (typ == 13) {
        // Example: with 2 exemplars for the run, an address asking for 3 gets 3; the next one with
        // 0 or 1 gets 2 again.
        int n = std::max(1, exemplareLauf);
        if (const auto& a = dokument(d.id))
            if (const auto& adr = adresse(feld(*a, 0, t(A::auf_nadrid)).asDecimal().toInt64().value_or(0))) {
                const int anz = int(feld(*adr, 0, t(R::adr_nanzrg)).asDecimal().toInt64().value_or(0));
                if (anz > 1)
                    n = anz;
            }
        k.print.ncopies = n;
    }
    // 5 offers beyond their discount limits are left out.
    if (typ == 10) {
        // Without the routine the limit cannot be checked, so offers are left out rather than
        // printed.
        if (!druckpruefungen().rabattgrenze) {
            nichtVerfuegbar("Rabattgrenze");
            rabattUebersprungen = true;
            return Schritt::Ueberspringen;
        }
        if (!druckpruefungen().rabattgrenze(session, d.id)) {
            rabattUebersprungen = true;
            return Schritt::Ueberspringen;
        }
    }
    // 7 without an output file the file is opened.
    ausgabe = cfileOut ? *cfileOut : QString();
    // `ausgabe` starts from the caller's name for each record, so the number of the previous
    // document does not stay in it. An empty name leaves `noutput` at 1 for the rest of the run.
    if (ausgabe.trimmed().isEmpty())
        noutput = 1;
    // 8
    k.nadrid = k.naufid = k.nadrid3 = 0;
    // 9 purchase documents: every kind's layout reads its document's fields; only orders and
    // price requests wait for their release.
    if (istEinkaufsbeleg(typ)) {
        auto b = sitzungsZeile(session, t("bestell"), d.id);
        if (b) {
            // Repeated for records from the list, which `einzelDatensatz` does not check.
            if ((typ == 12 || typ == 19) && !bestellFreigabe(d.id, *b))
                return Schritt::Stopp;
            for (int c = 0; c < b->columns().size(); ++c)
                werte().set(b->columns()[c], b->row(0)[std::size_t(c)]);
            // The document's VAT rate, for the totals of its layout.
            const QVariant satz = session.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::umsatzsteuer::ums_nsatz,
                                                                        F::umsatzsteuer::kTable, F::umsatzsteuer::ums_nid),
                                                            {feld(*b, 0, t(B::bes_nust)).asDecimal().toInt64().value_or(0)});
            // The server may hand a numeric as text: read as a decimal on every engine.
            const std::optional<db::Decimal> prozent = db::Decimal::parse(satz.toString().trimmed());
            // 0 when no rate is found or its text is not a number.
            werte().set(t("numssatz"), expr::Value::fromDb(db::Value(prozent ? *prozent : db::Decimal(0))));
            k.nadrid = feld(*b, 0, t(B::bes_nadrid)).asDecimal().toInt64().value_or(0);
            k.nadrid3 = feld(*b, 0, t(B::bes_nadrid3)).asDecimal().toInt64().value_or(0);
            k.naufid = feld(*b, 0, t(B::bes_naufid)).asDecimal().toInt64().value_or(0);
            k.cnummer = nummerFuerDatei(feld(*b, 0, t(B::bes_nextid)).toDisplay());
            belegName = k.cTitel + QLatin1Char(' ') + feld(*b, 0, t(B::bes_nextid)).toDisplay().trimmed();
            if (!ausgabe.trimmed().isEmpty() && !k.cnummer.isEmpty())
                ausgabe = dateiMitNummer(ausgabe, k.cnummer);
        }
    }
    // 10 sales documents.
    if (istBeleg(typ)) {
        const Schritt s = beleg(e, d);
        if (s != Schritt::Weiter)
            return s;
    }
    // 11 salutation, flags and payment terms.
    briefanrede(session, k, &anreden);
    // The sales types 114 and 9013 are not listed: they get neither position flags nor payment
    // terms here.
    static const int mitZahlung[] = {9, 10, 11, 13, 14, 51};
    if (std::find(std::begin(mitZahlung), std::end(mitZahlung), typ) != std::end(mitZahlung)) {
        // One header read for both: it follows the run's writes to the document.
        const Belegdaten* daten = vorgelesen(d.id);
        const std::optional<Zahlkopf> kopf = daten ? zahlkopf(*daten) : zahlkopf(session, d.id);
        positionsmerkmale(session, k, d.id, kopf, daten);
        if (!zahlungsbedingungen(k, kopf))
            return Schritt::Stopp;
    }
    // 12 run the definition.
    k.print.copies.nkopie = 0;
    // Second copy: the steps above changed ids, titles, texts and counts in `k`.
    werteSetzen();
    // Per record, so that the tests below judge this record's reports alone.
    berichte = berichteGemacht = 0;
    const std::optional<bool> lief = ausfuehren(e, &d, true);
    if (!lief)
        return Schritt::Stopp;
    // 13 the produced file.
    const bool dateiErwartet = berichte > 0 && istDateiformat(nformat) && !ausgabe.trimmed().isEmpty();
    // A file is expected after a report in a file format with a file name; a script without
    // reports passes both tests and counts as printed.
    if (dateiErwartet && !QFileInfo::exists(ausgabe)) {
        nichtGedruckt(QStringLiteral("Die Datei %1 wurde nicht geschrieben.").arg(QDir::toNativeSeparators(ausgabe)));
        return Schritt::Ueberspringen;
    }
    if (berichte > 0 && berichteGemacht == 0) {
        nichtGedruckt(t("Es wurde keine Ausgabe erzeugt."));
        return Schritt::Ueberspringen;
    }
    // Paths of existing files are collected here and handed to the caller by `ende()`.
    if (!ausgabe.trimmed().isEmpty() && QFileInfo::exists(ausgabe))
        k.laufDateien << QFileInfo(ausgabe).absoluteFilePath();
    // 14 the record's own after-print steps (certificates of a delivery note).
    folgen(Druckfolgezeitpunkt::NachDatensatz, e, true);
    return Schritt::Weiter;
}

// Checks a sales document, fills the context from its header and stores its totals before the
// layout reads them. The order is fixed: texts, header values, file name, positions, totals, then
// the rules of the single types.
Lauf::Schritt Lauf::beleg(const Druckeintrag& e, const Datensatz& d) {
    const int typ = dialog.nstatus;
    const auto& a = dokument(d.id);
    if (!a) {
        frame::reportError(QString(), std::make_exception_ptr(std::runtime_error("nicht gefunden")), t("drucken"));
        return Schritt::Stopp;
    }
    // Reads the header as it stood at the start of this method; totals written further down are
    // not in it.
    auto f = [&](const char* name) { return feld(*a, 0, t(name)); };
    const QString nummer = f(A::auf_cfaufnr).toDisplay().trimmed();
    belegName = nummer.isEmpty() ? k.cTitel : k.cTitel + QLatin1Char(' ') + nummer;
    // Unlike the other missing routines this one does not hold up the print; the note appears
    // once.
    if (druckpruefungen().einbehaltTextArray)
        druckpruefungen().einbehaltTextArray(session, k, d.id);
    else if (!einbehaltGemeldet) {
        nichtVerfuegbar("einbehalt_text_array");
        einbehaltGemeldet = true;
    }
    // A document with 0 in `auf_nust` is left out; the run goes on with the next.
    if (f(A::auf_nust).asDecimal().isZero()) {
        melden(QStringLiteral("Keine Umsatzsteuer eingegeben %1").arg(nummer), frame::IconQuestion, t("Eingabefehler"));
        return Schritt::Ueberspringen;
    }
    k.nadrid = k.nadrid3 = f(A::auf_nadrid).asDecimal().toInt64().value_or(0);
    k.naufid = d.id;
    const db::Decimal faktor = f(A::auf_nfaktor).asDecimal();
    k.nFaktor = faktor.isZero() ? db::Decimal(1) : faktor;
    // The header fields come from the row read above while it is the stored one (no unsaved
    // document rows, deleted rows hidden, as the header read filters them).
    const bool gespeichert = !session.deletedVisible() && !hatGepufferte(session, t("auftrag"));
    const Belegdaten* daten = gespeichert ? vorgelesen(d.id) : nullptr;
    const Positionszahl gezaehlt =
        inhaltsverzeichnis(session, k, d.id, gespeichert ? &*a : nullptr, daten ? &daten->positionen : nullptr);
    k.cnummer = nummerFuerDatei(nummer);
    if (!ausgabe.trimmed().isEmpty() && !k.cnummer.isEmpty()) {
        ausgabe = !dialog.cfilename.trimmed().isEmpty() ? dialog.cfilename : dateiMitNummer(ausgabe, k.cnummer);
        // The old file must go first: step 13 takes an existing file as proof that this record was
        // written.
        if (QFileInfo::exists(ausgabe))
            QFile::remove(ausgabe);
    }
    // Positions as the caller's session shows them: the stored ones counted with the contents
    // while no open cursor holds unsaved positions and no price check needs the rows themselves.
    const bool preisPruefung = e.status2 > 0 && !f(A::auf_lfestpreis).asBool() &&
                               glob(k, "keinepreisgleichnullwarnung") == QLatin1String("0");
    int intern = 0, nullPreis = 0;
    k.nanzpos = 0;
    if (!preisPruefung && !hatGepufferte(session, t("auftragdetail"))) {
        k.nanzpos = gezaehlt.positionen;
        intern = gezaehlt.interne;
    } else {
        // Compiled once for the process; `m.nid` is looked up at evaluation in `werte()`, where
        // `einDatensatz` put this record.
        static const expr::Expression proBeleg = expr::Expression::compile(QLatin1String(D::adt_naufid) + QStringLiteral(" = m.nid"));
        const Belegdaten* gelesen = daten && !hatGepufferte(session, t(D::kTable)) ? vorgelesen(d.id) : nullptr;
        const report::Rows pos = gelesen ? treffer(gelesen->positionen, proBeleg, &werte())
                                         : sitzungsZeilen(session, t(D::kTable), proBeleg, &werte());
        // Cancelled positions do not count at all. Of five rows with one cancelled and two
        // internal, `nanzpos` is 4 and `intern` 2; a remaining row without `adt_lober` counts as
        // price zero when its quantity or its price is 0.
        for (int r = 0; r < pos.count(); ++r) {
            if (feld(pos, r, t(D::adt_lstorno)).asBool())
                continue;
            ++k.nanzpos;
            const bool istIntern = feld(pos, r, t(D::adt_lintpos)).asBool();
            if (istIntern)
                ++intern;
            else if (!feld(pos, r, t(D::adt_lober)).asBool() &&
                     (feld(pos, r, t(D::adt_nmenge)).asDecimal().isZero() || feld(pos, r, t(D::adt_nvk)).asDecimal().isZero()))
                ++nullPreis;
        }
    }
    wert("nanzpos", k.nanzpos);
    if (k.nanzpos == 0) {
        melden(QStringLiteral("%1: Es sind keine druckbaren Positionen enthalten").arg(belegName), frame::IconStop, t("Warnung"));
        return Schritt::Ueberspringen;
    }
    if (intern == k.nanzpos)
        melden(t("Es sind nur interne Positionen enthalten"), frame::IconExclamation, t("Warnung"));
    // The totals from the rows read ahead; their write changes only this header, read again.
    if (const Belegdaten* jetzt = daten ? vorgelesen(d.id) : nullptr) {
        // The write count must be taken before `auftragswert` writes, since `eigenerKopf` is told
        // the state before that write.
        const quint64 vorher = session.database().writeCount();
        sales::auftragswert(session, d.id, true, wertkopf(*jetzt), wertsummen(*jetzt));
        vorrat->eigenerKopf(d.id, vorher);
    } else {
        sales::auftragswert(session, d.id, true);
    }
    const qint64 adrid = f(A::auf_nadrid).asDecimal().toInt64().value_or(0);
    const auto& adr = adresse(adrid);
    auto adrText = [&](const char* name) { return adr ? feld(*adr, 0, t(name)).toDisplay().trimmed() : QString(); };
    const bool warnen = glob(k, "keineWarnungVorgangEmail") != QLatin1String("1");
    if (typ == 13) {
        if (nformat != 1 && !adrText(R::adr_crgmail).isEmpty() && warnen &&
            !frage(QStringLiteral("Rechnung %1 soll per Email versandt werden, trotzdem drucken?").arg(nummer), QString()))
            return Schritt::Ueberspringen;
        const int rgtyp = int(f(A::auf_nrgtyp).asDecimal().toInt64().value_or(0));
        // A definition with 0 in `status2`, or an invoice with type 0, is not restricted.
        // Otherwise both types must agree: with `status2` 3 and `status3` 0 an invoice of type 3
        // passes if its second type is 0 or missing.
        if (e.status2 != 0 && rgtyp != 0) {
            const QVariant sub = session.database().scalar(
                db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::auftragzusatz::afz_nrgtyp2, F::auftragzusatz::kTable,
                            F::auftragzusatz::afz_naufid),
                {d.id});
            if (rgtyp != e.status2 || sub.toInt() != e.status3) {
                melden(QStringLiteral("Dieser Ausdruck darf für Rechnung %1 nicht verwendet werden!").arg(nummer),
                       frame::IconExclamation, t("mivo"));
                return Schritt::Ueberspringen;
            }
        }
        const qint64 arnr = f(A::auf_narnr).asDecimal().toInt64().value_or(0);
        // Set anew for each invoice, because the number put before it below belongs to one
        // invoice: `2` and `Rechnung` give `2. Rechnung`.
        k.cTitel = bt::wort(dialog.gewaehlt->text, 0);
        if (rgtyp == 3 && arnr != 0)
            k.cTitel = QStringLiteral("%1. %2").arg(arnr).arg(k.cTitel);
        const quint64 vorher = session.database().writeCount();
        // The totals were stored above, nothing else written since.
        if (!abschlagsabzuege(session, k, d.id, true, daten ? vorgelesen(d.id) : nullptr))
            return Schritt::Stopp;
        if (daten)
            vorrat->eigenerKopf(d.id, vorher);
    }
    if (typ == 11) {
        if (f(A::auf_lsperre2).asBool() && glob(k, "drucksperre") == QLatin1String("1")) {
            melden(QStringLiteral("Auftrag %1 ist gesperrt").arg(nummer), frame::IconExclamation);
            return Schritt::Ueberspringen;
        }
        if (nformat != 1 && !adrText(R::adr_cabmail).isEmpty() && warnen &&
            !frage(QStringLiteral("Auftrag %1 soll per Email versandt werden!\nMöchten Sie trotzdem fortfahren?").arg(nummer), t("mivo")))
            return Schritt::Ueberspringen;
    }
    if (typ == 10 && glob(k, "Lieferprüf") == QLatin1String("1")) {
        const expr::Value datum = f(A::auf_dldate);
        // A date or a text is enough. With both missing the run ends, while the lock and mail
        // checks above skip one document.
        if ((datum.isNull() || datum.isEmpty()) && f(A::auf_cliefer).toDisplay().trimmed().isEmpty()) {
            melden(QStringLiteral("Liefertermin oder Lieferfrist nicht eingegeben %1").arg(nummer), frame::IconQuestion,
                   t("Eingabefehler"));
            return Schritt::Stopp;
        }
    }
    if (preisPruefung && nullPreis > 0)
        melden(t("Es sind Positionen mit Preis=0 enthalten"), frame::IconExclamation, t("Warnung"));
    return Schritt::Weiter;
}

// The rows a report of the run prints: those of the table its condition names, as the
// session shows them; without such a table the record itself (or the record set).
void Lauf::berichtDrucken(const QString& bericht, const QString& bedingungsText, const expr::Expression& cond,
                          const Datensatz* d, const QString& fax) {
    // Failures are shown or counted here, not returned: callers compare `berichte` with
    // `berichteGemacht`.
    output::ReportArgs args;
    args.creport = bericht;
    args.cfor = bedingungsText;
    args.nformat = nformat;
    args.noutput = noutput;
    args.cemail = k.cemail;
    args.coutfile = d ? ausgabe : (cfileOut ? *cfileOut : QString());
    args.cfax = fax;
    args.ncopies = k.print.ncopies;
    output::ReportData data;
    std::optional<report::Rows> zeilen;
    const QString tabelle = cond.isNull() ? QString() : tabelleDerBedingung(cond, session);
    try {
        if (!tabelle.isEmpty()) {
            // The rows read ahead stand for the definition's own condition; comparing addresses
            // tells it from the condition of a script's REPORT FORM statement, which may select
            // other rows.
            const bool vorgelesenePositionen = d && positionenJeBeleg && &cond == &bedingung && tabelle == t(D::kTable) &&
                                               !hatGepufferte(session, tabelle);
            const Belegdaten* daten = vorgelesenePositionen ? vorgelesen(d->id) : nullptr;
            zeilen = daten ? treffer(daten->positionen, cond, &werte()) : sitzungsZeilen(session, tabelle, cond, &werte());
            args.cfor.clear();  // the rows are already the condition's
        }
    } catch (const std::exception& err) {
        // Counted as a report without output, so on its own it does not make the record count as
        // printed.
        ++berichte;
        melden(kBefehlFehler + QLatin1Char('\n') + QString::fromUtf8(err.what()), frame::IconStop, QStringLiteral("Line 1"));
        return;
    }
    if (!zeilen) {
        zeilen.emplace(QStringLiteral("curdata"), curergSpalten.isEmpty() ? QStringList{t("interne_id"), t("interne_aufid"), t("interne_adrid")}
                                                                           : curergSpalten);
        // Rows must have the shape of the columns: the list copy is used when the counts agree,
        // the three ids when `curerg` gave no columns.
        auto add = [&](const Datensatz& s) {
            if (!s.zeile.empty() && int(s.zeile.size()) == zeilen->columns().size())
                zeilen->addRow(s.zeile);
            else if (curergSpalten.isEmpty())
                zeilen->addRow({expr::Value(s.id), expr::Value(s.aufid), expr::Value(s.adrid)});
        };
        if (d)
            add(*d);
        else if (curdata)
            for (const Datensatz& s : *curdata)
                add(s);
        else if (db::Cursor* erg = session.cursor(QStringLiteral("curerg")))
            zeilen = cursorZeilen(*erg, QStringLiteral("curerg"));
    }
    data.rows = &*zeilen;
    if (!k.laufDrucker.isEmpty())
        k.print.values.set(QStringLiteral("cdrucker"), k.laufDrucker);
    ++berichte;
    if (output::prg_report(k.print, data, args)) {
        ++berichteGemacht;
        // The save dialog may have named another file than the one proposed: the record's
        // output is the file written.
        if (d && !k.print.writtenFile.isEmpty())
            ausgabe = k.print.writtenFile;
    }
}

// Step 6: one record's definition; nullopt when the run ends (command failed or aborted).
std::optional<bool> Lauf::ausfuehren(const Druckeintrag& e, const Datensatz* d, bool mitMeldung) {
    // True even if the report made nothing; the caller sees that from the counters. The ready-made
    // `bedingung` is passed by reference, which `berichtDrucken` recognises by its address.
    if (befehl.report) {
        berichtDrucken(befehl.bericht, bedingung.isNull() ? QString() : bedingung.text(), bedingung, d, k.cFaxNr);
        return true;
    }
    // Taken from the dialog again, as the question about the preview may have changed it since
    // `start()`.
    k.ldruck = dialog.ldruck;
    k.labort = false;
    werteSetzen();
    // One registry serves the whole process, so the handler set for this command must be taken out
    // again below: it refers to this run and this record.
    expr::CommandRegistry& registry = druckbefehle();
    // REPORT FORM statements of a script print through the runner with the record's rows.
    registry.setReportHandler([this, d](const expr::ReportRequest& request, const expr::CallContext&) {
        berichtDrucken(request.layout, request.conditionText, request.condition, d, k.cFaxNr);
    });
    Befehlsumgebung umgebung{session, k, nformat, noutput, k.cemail, cfileOut ? *cfileOut : QString(), k.cfax};
    // Puts the former environment back on leaving, also through an exception; the pointer would
    // otherwise refer to a local that is gone.
    const struct Zurueck {
        Befehlsumgebung* vorher;
        ~Zurueck() { befehlsumgebung() = vorher; }
    } zurueck{std::exchange(befehlsumgebung(), &umgebung)};
    const expr::RunResult result = befehl.script.run(registry, werte());
    registry.setReportHandler({});
    k.labort = werte().get(t("labort")).isLogical() && werte().get(t("labort")).asBool();
    // A failed script counts as an abort. Record runs show the message with its line, list runs
    // send it to the error report.
    if (!result.ok) {
        if (mitMeldung)
            melden(kBefehlFehler + QLatin1Char('\n') + result.message, frame::IconStop, QStringLiteral("Line %1").arg(result.line));
        else
            frame::reportError(kBefehlFehler, std::make_exception_ptr(std::runtime_error(result.message.toStdString())), t("drucken"));
        k.labort = true;
    }
    if (k.labort) {
        dialog.geschlossen = true;
        return std::nullopt;
    }
    // A definition may name a report to print after its script. Its condition is the parameter
    // alone, without the clauses added for internal or cancelled positions.
    if (!e.crep.trimmed().isEmpty()) {
        expr::Expression cond;
        if (!e.parameter.trimmed().isEmpty()) {
            try {
                cond = expr::Expression::compile(e.parameter.trimmed());
            } catch (const expr::ExprError& err) {
                melden(kBefehlFehler + QLatin1Char('\n') + err.message(), frame::IconStop, QStringLiteral("Line 1"));
                dialog.geschlossen = true;
                return std::nullopt;
            }
        }
        // With the fax number of the dialog, while the other reports of a record take the number
        // of its address.
        berichtDrucken(e.crep, cond.isNull() ? QString() : cond.text(), cond, d, k.cfax);
    }
    return true;
}

// Reads the production orders of the record set with customer, order, clerk and working steps:
// left joins keep an order without these, and one with three steps gives three rows.
void Lauf::curberichtBauen(report::Rows& into) {
    QStringList ids;
    QVariantList params;
    if (curdata)
        for (const Datensatz& d : *curdata) {
            ids << QStringLiteral("?");
            params << d.id;
        }
    // `IN ()` would be no valid statement, so an empty set leaves `into` without rows.
    if (ids.isEmpty())
        return;
    namespace FA = F::fertauftrag;
    namespace SZ = F::sollzeit;
    namespace AS = F::arbeitsschritte;
    // `sqlText` fills the braces in the order of the names below them; `%1` then takes the
    // placeholders, `?,?,?` for three records, whose ids are bound as parameters. Adding a field
    // means adding brace and name at the same place.
    const QString sql =
        db::sqlText(u"SELECT f.*, a.{} AS \"kunde\", u.{}, u.{}, u.{},"
                    u" p.{} AS \"bearbeiter\", s.{}, s.{} AS \"Arbeitsschritt\", z.{} AS \"te\", z.{} AS \"tr\", z.{}, z.{}"
                    u" FROM \"fertauftrag\" f LEFT JOIN \"auftrag\" u ON u.{} = f.{}"
                    u" LEFT JOIN \"adresse\" a ON a.{} = u.{} LEFT JOIN \"person\" p ON p.{} = f.{}"
                    u" LEFT JOIN \"sollzeit\" z ON z.{} = f.{} LEFT JOIN \"arbeitsschritte\" s ON s.{} = z.{}"
                    u" WHERE f.{} IN (%1) ORDER BY f.{}, z.{}",
                    R::adr_cmatch, A::auf_cfaufnr, A::auf_cbetreff, A::auf_mrans,
                    F::person::per_cname, AS::arb_nid, AS::arb_cbez, SZ::sol_nte, SZ::sol_ntr, SZ::sol_nmenge, SZ::sol_mbem,
                    A::auf_nid, FA::far_naufid, R::adr_nid, A::auf_nadrid, F::person::per_nid, FA::far_nbearb,
                    SZ::sol_nfarid, FA::far_nid, AS::arb_nid, SZ::sol_narbid, FA::far_nid, FA::far_nid, SZ::sol_nid)
            .arg(ids.join(QLatin1Char(',')));
    db::Cursor& c = session.select(QStringLiteral("curbericht"), sql, params);
    into = cursorZeilen(c, QStringLiteral("curbericht"));
}

// Runs a definition without `m.nid` once for the whole list. Errors in building the production
// rows or the script go to the error report and end the run before the after-print actions.
bool Lauf::listenDefinition(const Druckeintrag& e, const QString& kommando) {
    std::optional<report::Rows> bericht;
    if (dialog.nstatus == 9501) {
        bericht.emplace();
        try {
            curberichtBauen(*bericht);
        } catch (const std::exception& err) {
            frame::reportError(QString(), std::current_exception(), t("drucken"));
            return false;
        }
    }
    werteSetzen();
    befehl = {};
    befehl.report = bt::wort(kommando, 0).compare(QLatin1String("REPORT"), Qt::CaseInsensitive) == 0;
    const QString bedingungsText = zerlegeDruckbefehl(kommando).bedingung;
    if (befehl.report) {
        output::ReportArgs args;
        args.creport = bt::wort(kommando, 2);
        args.cfor = bedingungsText;
        args.nformat = nformat;
        args.noutput = noutput;
        args.cemail = k.cemail;
        args.coutfile = cfileOut ? *cfileOut : QString();
        args.cfax = k.cfax;
        args.ncopies = k.print.ncopies;
        std::optional<report::Rows> zeilen;
        if (!bericht) {
            if (curdata) {
                zeilen.emplace(QStringLiteral("curdata"), curergSpalten);
                for (const Datensatz& d : *curdata)
                    if (int(d.zeile.size()) == curergSpalten.size())
                        zeilen->addRow(d.zeile);
            } else if (db::Cursor* erg = session.cursor(QStringLiteral("curerg"))) {
                zeilen = cursorZeilen(*erg, QStringLiteral("curerg"));
            }
        }
        output::ReportData data;
        data.rows = bericht ? &*bericht : (zeilen ? &*zeilen : nullptr);
        if (!data.rows) {
            melden(t("Es wurden keine Daten zum Drucken gefunden!"), frame::IconExclamation);
            return true;
        }
        ++berichte;
        if (output::prg_report(k.print, data, args))
            ++berichteGemacht;
    } else {
        try {
            befehl.script = expr::Script::compile(e.befehl.trimmed().isEmpty() ? QStringLiteral("*") : e.befehl, druckbefehle());
        } catch (const expr::ExprError& err) {
            frame::reportError(kBefehlFehler, std::current_exception(), t("drucken"));
            return false;
        }
        if (const QStringList unbekannt = befehl.script.unknownNames(druckbefehle()); !unbekannt.isEmpty()) {
            frame::reportError(kBefehlFehler,
                               std::make_exception_ptr(std::runtime_error(
                                   frame::nichtVerfuegbarText(unbekannt.first(), QStringLiteral("%1 nicht verfügbar").arg(unbekannt.first()))
                                       .toStdString())),
                               t("drucken"));
            return false;
        }
        // No record, and errors to the error report. The result is either true or without a value,
        // so this tests for an abort.
        if (!ausfuehren(e, nullptr, false))
            return false;
    }
    // The set counts as printed as a whole, unless reports ran and none made output; a script
    // without reports is taken as successful.
    if (curdata && !(berichte > 0 && berichteGemacht == 0))
        for (const Datensatz& d : *curdata)
            gedruckt.push_back({d.id, d.aufid, d.adrid});
    if (lemail || dialog.nstatus == 1)
        folgen(Druckfolgezeitpunkt::NachListe, e, false);
    if (k.labort) {
        ende();
        return false;
    }
    folgen(Druckfolgezeitpunkt::Ende, e, false);
    ende();
    return true;
}

}  // namespace

QString bedingungsTabelle(const expr::Expression& bedingung, const db::DataSession& session) {
    return tabelleDerBedingung(bedingung, session);
}

namespace {
// Stands for a routine of a subsystem not built yet; its own type tells the catalog the
// routine is still empty.
struct FehlendeRoutine {
    const char* name;
    // Tells the user, then sets the variable `ausfuehren` reads back, which ends the run.
    expr::Value operator()(const expr::CallContext& call) const {
        nichtVerfuegbar(name);
        call.variables.set(t("labort"), true);  // nothing was printed: no follow-ups
        return expr::Value();
    }
};
}  // namespace

expr::CommandRegistry& druckbefehle() {
    // Built on first use, so registrations may come from initialisers in any order; later calls
    // return the same object.
    static expr::CommandRegistry registry = [] {
        expr::CommandRegistry r;
        for (const char* name : {"office", "fertigliste2"})
            r.registerRoutine(t(name), FehlendeRoutine{name});
        return r;
    }();
    return registry;
}

namespace {
const hooks::Declaration kBefehle("sales::print::druckbefehl", [](const QString& name) {
    // `target` finds a placeholder by its type, so such a routine is declared as not available; a
    // name that is no routine is looked up among the forms.
    if (const expr::CommandRegistry::Handler* routine = druckbefehle().routine(name))
        return routine->target<FehlendeRoutine>() == nullptr;
    return druckbefehle().form(name) != nullptr;
});
}  // namespace

// Null outside a running script, so callers must test it.
Befehlsumgebung* laufenderBefehl() { return befehlsumgebung(); }

// Output settings of a routine's call, by position: format, output, mail, file, fax. A missing
// argument or one of the wrong type takes the run's value: with `1` and a text as arguments the
// format is 1 and the output that of the run.
Befehlsausgabe befehlsausgabe(const expr::CallContext& call, const Befehlsumgebung& lauf) {
    const auto zahl = [&](std::size_t i, int sonst) {
        return i < call.args.size() && call.args[i].isNumber() ? int(call.args[i].asDecimal().toInt64().value_or(sonst)) : sonst;
    };
    const auto text = [&](std::size_t i, const QString& sonst) {
        return i < call.args.size() && call.args[i].isText() ? call.args[i].asText() : sonst;
    };
    return {zahl(0, lauf.nformat), zahl(1, lauf.noutput), text(2, lauf.cemail), text(3, lauf.cfile), text(4, lauf.cfax)};
}

GelieheneWerte::~GelieheneWerte() {
    for (const auto& [name, alt] : alt_)
        werte_.set(name, alt);
}

void GelieheneWerte::set(const QString& name, const expr::Value& wert) {
    // The old value must be saved before the new one is written, or the destructor would restore
    // the new one.
    alt_.emplace(name, werte_.get(name));
    werte_.set(name, wert);
}

// One shared object whose fields are filled from elsewhere. An empty field means a missing
// routine, which the run tests before calling.
Druckpruefungen& druckpruefungen() {
    static Druckpruefungen p;
    return p;
}

namespace {
const hooks::Declaration kPruefungen("sales::print::druckpruefungen",
                                     {MIVO_HOOK(druckpruefungen(), auftragDurchVorkasseGesperrt),
                                      MIVO_HOOK(druckpruefungen(), rabattgrenze), MIVO_HOOK(druckpruefungen(), checkOrderEnabling),
                                      MIVO_HOOK(druckpruefungen(), minimunOrderValue),
                                      MIVO_HOOK(druckpruefungen(), einbehaltTextArray)});
}  // namespace

Druckerwahl& druckerwahl() {
    static Druckerwahl w;
    return w;
}

namespace {
const hooks::Declaration kDruckerwahl("sales::print::druckerwahl",
                                      {MIVO_HOOK(druckerwahl(), systemDialog), MIVO_HOOK(druckerwahl(), auswahl)});
}  // namespace

// `cfileOut` may be null and `nadrid` 0. False after a cancelled dialog, a stop, an abort or an
// offer left out for its discount; true also when no definition was chosen, so it does not prove
// that something printed.
bool drucken(db::DataSession& session, DruckDialogStand& dialog, DruckKontext& kontext, int nformat, int noutput,
             QString* cfileOut, bool lemail, qint64 nadrid) {
    Lauf lauf(session, dialog, kontext, nformat, noutput, cfileOut, lemail, nadrid);
    return lauf.run();
}

}  // namespace mivo::sales::print
