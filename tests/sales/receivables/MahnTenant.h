/*
 * Prepares a tenant in which dunning runs go through without a user: dialogs and archive are
 * replaced by functions that record their calls and return answers a test can set. A test creates
 * invoices and texts, then either builds the letters directly with briefe or marks rows with
 * markieren and starts the run with mahnen. Afterwards it reads the recorded calls, the filed
 * copies, the tasks and the dunning levels. The replaced functions are global and refer to the
 * fixture, so SetUp installs them and TearDown clears them for each test.
 */
#pragma once

#include "output/PrintContext.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/StoredValues.h"
#include "sales/receivables/Mahnbrief.h"
#include "sales/receivables/Mahnlauf.h"
#include "sales/receivables/Mahnliste.h"
#include "sales/receivables/Mahntexte.h"
#include "tests/sales/documents/BelegTenant.h"

#include "tests/output/RecordingServices.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <functional>

namespace mivo::test {

// The sales tenant with the dunning's tables: a customer "Becker" who may be dunned, the texts
// master, tasks and reminders, and a program folder of its own for the filed copies.
class MahnTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        // The base tenant has to exist first, since the tables, the customer and the tax rate are
        // all created in its database.
        createSchemaTables(*db, {"texte", "aufgaben", "auferinner"});
        // Filed copies go below a folder of this test, while druck takes its program folder from
        // the source tree. kopien therefore finds only what the test itself has filed.
        context->context().paths.cdefpath = folder.filePath(s("programm"));
        QDir().mkpath(context->context().paths.cdefpath);
        kunde = adresse("Becker");
        ust0 = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 0}});
        caller = session();
        druck.programFolder = QStringLiteral(MIVO_SOURCE_ROOT);
        dienste();
    }
    void TearDown() override {
        // The installed functions hold a pointer to this fixture and would outlive it, so they are
        // removed first.
        sales::mahnung::mahndienste() = {};
        sales::print::nachdruckdienste() = {};
        // The session works on the tenant's database and is given up before the base class takes
        // the tenant down.
        caller.reset();
        BelegTenant::TearDown();
    }

public:
    void dienste() {
        // The period dialog answers as scripted; the follow-up dialog and the archive record their calls.
        sales::mahnung::mahndienste().zeitraum = [this](const sales::mahnung::Zeitraumfrage& f) {
            fragen.push_back(f);
            return zeitraum;
        };
        sales::print::nachdruckdienste().wiedervorlage = [this](const masters::Wiedervorlage& w) {
            vorschlaege.push_back(w);
            // Runs while the follow-up dialog would be open, so a test can change data at just
            // that moment.
            if (beiWiedervorlage)
                beiWiedervorlage();
            return wiedervorlage;
        };
        sales::print::nachdruckdienste().eloablage = [this](qint64 id, const QString& datei, int art, const QString& artText, int,
                                                             int, QString* fehler) {
            // Each call is noted as "id|file name|kind|kind text" before the outcome is decided,
            // so failed attempts are in the list as well. Only the file name is kept, because the
            // folder differs from run to run.
            archiv << QStringLiteral("%1|%2|%3|%4").arg(id).arg(QFileInfo(datei).fileName()).arg(art).arg(artText);
            if (archivFehler.isEmpty())
                return true;
            *fehler = archivFehler;
            // A text in archivFehler makes every filing fail with that text; the caller must then
            // pass a valid pointer for it.
            return false;
        };
    }
    // The name and the permission to be dunned come from the parameters and override the same
    // columns in v; other columns are passed through.
    qint64 adresse(const char* match, bool mahnen = true, QVariantMap v = {}) {
        v.insert(s("adr_cmatch"), s(match));
        v.insert(s("adr_lmahn"), mahnen);
        return insert("adresse", "adr_nid", v);
    }
    // An invoice (or credit note, kind 51) of the customer whose open net equals its net value,
    // dated 2 March 2026, 30 days net, without positions: its own value is then 0 unless given.
    qint64 rechnung(const char* nr, const char* netto, int stufe = 0, QVariantMap v = {}) {
        // Status, customer, date, open amount, payment days and tax are only defaults, so v can
        // replace them. Number, net value and level are always set from the parameters, even if v
        // holds them.
        if (!v.contains(s("auf_nstatus")))
            v.insert(s("auf_nstatus"), 13);
        if (!v.contains(s("auf_nadrid")))
            v.insert(s("auf_nadrid"), kunde);
        if (!v.contains(s("auf_deing")))
            v.insert(s("auf_deing"), kRechnungsdatum);
        if (!v.contains(s("auf_nrestwert")))
            v.insert(s("auf_nrestwert"), s(netto));
        v.insert(s("auf_cfaufnr"), s(nr));
        v.insert(s("auf_nwert"), s(netto));
        v.insert(s("auf_nnetto"), v.value(s("auf_nnetto"), 30));
        v.insert(s("auf_nmahn"), stufe);
        v.insert(s("auf_nust"), v.value(s("auf_nust"), ust19));
        const qint64 id = insert("auftrag", "auf_nid", v);
        // One position with the full net value is added to each invoice.
        position(id, netto, "1");
        return id;
    }
    // A text is filed by its kind and dunning level. Fee and interest are passed as strings, which
    // avoids rounding through a floating-point number.
    void text(int art, int stufe, const char* titel, const char* mtxt, const char* gebuehr = "0", const char* zins = "0") {
        insert("texte", "txt_nid",
               {{s("txt_ntyp"), art}, {s("txt_ntyp2"), stufe}, {s("txt_cbez"), s(titel)}, {s("txt_mtxt"), s(mtxt)},
                {s("txt_nmahngeb"), s(gebuehr)}, {s("txt_nmahnvz"), s(zins)}});
    }
    std::vector<sales::mahnung::Laufzeile> liste(const std::vector<qint64>& ids, sales::mahnung::Mahneinstellungen e = {}) {
        return sales::mahnung::laufliste(*db, ids, e, kUser);
    }
    // The letters of the invoices with their invoice rows.
    std::vector<sales::mahnung::Brief> briefe(const std::vector<qint64>& ids, bool jeStufe,
                                              std::vector<sales::mahnung::Laufzeile>* lauf = nullptr) {
        // The steps build on each other: the list gives the letters, and the letters then get
        // their invoice rows from the same list. The texts are read once for all letters.
        std::vector<sales::mahnung::Laufzeile> l = liste(ids);
        std::vector<sales::mahnung::Brief> b = sales::mahnung::briefeBilden(l, jeStufe);
        const sales::mahnung::Mahntexte texte = sales::mahnung::Mahntexte::lesen(*db);
        for (auto& brief : b) {
            QString fehler;
            EXPECT_TRUE(sales::mahnung::rechnungszeilen(*db, brief, l, texte, {QDate(2026, 4, 30)}, &fehler))
                << fehler.toStdString();
        }
        // The list is moved out only after the loop, because rechnungszeilen still needs it for
        // each letter.
        if (lauf)
            *lauf = std::move(l);
        return b;
    }
    // An amount column as "476.00", any other as the letters show it.
    static QString geld(const sales::mahnung::Zeile& z, int spalte) { return z[std::size_t(spalte)].asDecimal().toString(2); }
    static QString wert(const sales::mahnung::Zeile& z, int spalte) { return sales::mahnung::anzeige(z[std::size_t(spalte)], false); }
    // The main list: one row per invoice, marked as given.
    void markieren(const std::vector<std::pair<qint64, bool>>& rows, db::DataSession* in = nullptr) {
        // Without a session of its own the call works on caller, the session that mahnen uses.
        db::DataSession& ses = in ? *in : *caller;
        // An existing cursor is closed first, so a test can mark rows repeatedly and each call
        // replaces the earlier selection.
        if (ses.cursor(s("curerg")))
            ses.close(s("curerg"));
        db::Cursor& erg = ses.createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical}, {s("interne_id"), db::FieldType::Integer}});
        for (const auto& [id, marked] : rows) {
            erg.append();
            erg.setValue(s("auswahl"), db::Value(marked));
            erg.setValue(s("interne_id"), db::Value(id));
        }
        // Appending leaves the cursor on the last row; this puts it back to the start, as in a
        // freshly opened list.
        erg.first();
    }
    bool mahnen(sales::mahnung::Mahnausgabe a = {}, qint64 nid = 0) { return sales::mahnung::mahnung(*caller, druck, a, nid); }
    // The filed copies below the program folder, as paths relative to it.
    QStringList kopien() const {
        QStringList out;
        const QDir programm(context->context().paths.cdefpath);
        QDirIterator it(programm.path(), {s("*.PDF")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << programm.relativeFilePath(it.next());
        // The directory iterator promises no order, so the paths are sorted to be comparable.
        out.sort();
        return out;
    }
    QStringList aufgaben() {
        QStringList out;
        auto q = db->exec(s("SELECT \"auf_naufid\", \"auf_cbetreff\", \"auf_ntyp\", \"auf_nprio\", \"auf_manhang\", \"auf_lnotify\""
                            " FROM \"aufgaben\" ORDER BY \"auf_naufid\""));
        // One line per task: order, subject, type, priority, file name of the attachment and
        // notification flag. Backslashes are turned into slashes because QFileInfo does not split
        // at them on every platform, and storedBool evens out how the engines store a flag.
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString(),
                                                       q.value(3).toString(), QFileInfo(q.value(4).toString().replace(u'\\', u'/')).fileName(),
                                                       db::storedBool(q.value(5)) ? s("1") : s("0"));
        return out;
    }
    int erinnerungen() { return count(s("SELECT COUNT(*) FROM \"auferinner\"")); }
    // Reads the level from the database, so it shows what a run has actually saved.
    qint64 stufe(qint64 auf) { return field("auftrag", "auf_nmahn", "auf_nid", auf).toLongLong(); }

    qint64 kunde = 0, ust0 = 0;
    std::unique_ptr<db::DataSession> caller;
    output::PrintContext druck;
    RecordingOutputs outputs;
    // The scripted answer uses 30 April 2026, the same date briefe uses. An invoice of 2 March
    // with 30 days net is overdue by then.
    std::optional<sales::mahnung::Zeitraumantwort> zeitraum = sales::mahnung::Zeitraumantwort{QDate(2026, 4, 30), false, false, {}};
    std::vector<sales::mahnung::Zeitraumfrage> fragen;
    std::optional<masters::Wiedervorlage> wiedervorlage;  // nullopt: cancelled
    std::vector<masters::Wiedervorlage> vorschlaege;
    std::function<void()> beiWiedervorlage;
    QStringList archiv;
    QString archivFehler;
    static inline const QDate kRechnungsdatum{2026, 3, 2};
};

}  // namespace mivo::test
