/*
 * Turns the ticked rows of the session cursor `curerg` into reminder letters and, once the user
 * confirms the printout, into raised levels, picture copies and follow-up entries. `markierte`
 * gives the ids, `belegeLesen` joins them with the level texts, and `briefzeilen` builds the rows
 * of one supplier's letter. The `...Leihen` helpers put address, closing and sender into the print
 * values, which must be set before a letter or copy is drawn. The rows of the printed letters are
 * kept and used again for the copies, so both show the same positions. Nothing is written to the
 * database before the Yes.
 */
#include "purchase/lists/Lieferantenmahnung.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "masters/AdressWiedervorlage.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "sales/print/DruckKontext.h"
#include "sales/print/Druckablage.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteCollation.h"
#include "platform/expr/Commands.h"
#include "purchase/lists/Listenzeilen.h"
#include "sales/receivables/Listenmuster.h"
#include "sales/receivables/Mahndruck.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <set>

namespace mivo::purchase::lists {

namespace F = mivo::fields;
namespace B = F::bestell;
namespace D = F::bestelldetails;
namespace Ad = F::adresse;

namespace {

// Literals and the `const char*` names of the header are UTF-8; umlauts as in "Anhänge" or
// "wählen" depend on this conversion.
QString t(const char* text) { return QString::fromUtf8(text); }

// Name of the letter's cursor; the raw read beside it is called "curdata3_gelesen", so both can be
// open at once.
const QString kBrief = QStringLiteral("curdata3");
constexpr int kVortext = 6;   // text kind "Vortext Lieferanmahnung"
constexpr int kNachtext = 7;  // text kind "Nachtext Lieferanmahnung"

// One marked document as the run treats it, in the order of the letters.
struct Beleg {
    qint64 id = 0, aufId = 0, adrId = 0;
    // The level as stored when the run began; it picks the texts and is not changed here when the
    // stored level rises.
    int stufe = 0;
    QString titel, vortext, nachtext;
    // Path of the picture copy, filled only after the Yes; it stays empty when the supplier has no
    // open position or the title gives no file name.
    QString kopie;
};

using sales::print::GelieheneWerte;

// Gives the ticked ids in list order, each once: ticked rows 7, 7, 9 yield 7, 9. A missing cursor
// or column yields an empty list, which the caller answers with its "please select" message
// instead of an error.
std::vector<qint64> markierte(db::DataSession& session) {
    std::vector<qint64> ids;
    const db::Cursor* erg = session.cursor(QStringLiteral("curerg"));
    if (!erg)
        return ids;
    const int fid = erg->fieldIndex(QStringLiteral("interne_id")), fmark = erg->fieldIndex(QStringLiteral("auswahl"));
    if (fid < 0 || fmark < 0)
        return ids;
    std::set<qint64> gesehen;
    for (int r = 0; r < erg->rowCount(); ++r)
        if (erg->value(r, fmark).toBool() && gesehen.insert(erg->value(r, fid).toInt()).second)
            ids.push_back(erg->value(r, fid).toInt());
    return ids;
}

// The reminder texts per level: title and pre-text of kind 6, post-text of kind 7.
struct Stufentexte {
    // Level to title (first) and pre-text (second).
    std::map<int, std::pair<QString, QString>> vor;
    std::map<int, QString> nach;
};

// Reads both text kinds with one select and sorts them into the two maps by level. A level without
// a text simply has no entry; `belegeLesen` deals with that.
Stufentexte texteLesen(db::DataSession& session) {
    namespace X = F::texte;
    Stufentexte s;
    const QString alias = QStringLiteral("curmahntexte");
    const db::Cursor& c = session.select(alias,
                                         db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} IN (%2, %3) AND \"row_deleted\" = %1 ORDER BY {}",
                                                     X::txt_ntyp, X::txt_ntyp2, X::txt_cbez, X::txt_mtxt, X::kTable, X::txt_ntyp, X::txt_nid)
                                             .arg(session.database().falseLiteral())
                                             .arg(kVortext)
                                             .arg(kNachtext));
    for (int r = 0; r < c.rowCount(); ++r) {
        const int stufe = int(c.value(r, 1).toInt());
        // `emplace` keeps an entry that is already there, so where a level has several texts of
        // one kind, the one with the lowest id counts, as the rows come ordered by id.
        if (c.value(r, 0).toInt() == kVortext)
            s.vor.emplace(stufe, std::pair{c.value(r, 2).toString().trimmed(), c.value(r, 3).toString()});
        else
            s.nach.emplace(stufe, c.value(r, 3).toString());
    }
    session.close(alias);
    return s;
}

// The marked documents with their supplier and texts, ordered by supplier and delivery date.
std::vector<Beleg> belegeLesen(db::DataSession& session, const std::vector<qint64>& ids, const Stufentexte& texte) {
    db::Database& database = session.database();
    const QVariantList params(ids.begin(), ids.end());
    const QString alias = QStringLiteral("curmahnbelege");
    // The LEFT JOIN keeps a document whose supplier record is missing or deleted; it sorts with an
    // empty short name. The supplier id as second key keeps two suppliers of the same short name
    // from mixing. Documents deleted since the list was read drop out, so the result can be
    // shorter than `ids`.
    const db::Cursor& c = session.select(
        alias,
        db::sqlText(u"SELECT b.{}, b.{}, b.{}, b.{} FROM {} b LEFT JOIN {} a ON a.{} = b.{} AND a.\"row_deleted\" = %1 "
                    u"WHERE b.\"row_deleted\" = %1 AND b.{} IN (%2) ORDER BY COALESCE(a.{}, '') COLLATE %3, b.{}, b.{}, b.{}, b.{}",
                    B::bes_nid, B::bes_naufid, B::bes_nadrid, B::bes_nmahn, B::kTable, Ad::kTable, Ad::adr_nid, B::bes_nadrid, B::bes_nid,
                    Ad::adr_cmatch, B::bes_nadrid, B::bes_dldate, B::bes_nextid, B::bes_nid)
            .arg(database.falseLiteral(), db::placeholders(params.size()), db::Database::quote(t(db::kGermanCollation))),
        params);
    std::vector<Beleg> belege;
    for (int r = 0; r < c.rowCount(); ++r) {
        Beleg b;
        b.id = c.value(r, 0).toInt();
        b.aufId = c.value(r, 1).toInt();
        b.adrId = c.value(r, 2).toInt();
        b.stufe = int(c.value(r, 3).toInt());
        // The texts are those of the current level, before it rises: a document at level 1 prints
        // the texts of level 1 and stands at 2 after the Yes.
        if (const auto v = texte.vor.find(b.stufe); v != texte.vor.end()) {
            b.titel = v->second.first;
            b.vortext = v->second.second;
        }
        // Covers both a level without a text and a text with a blank title; the title also names
        // the copy's folder and file, so it must not be empty.
        if (b.titel.isEmpty())
            b.titel = t(kMahnungTitel);
        if (const auto n = texte.nach.find(b.stufe); n != texte.nach.end())
            b.nachtext = n->second;
        belege.push_back(b);
    }
    session.close(alias);
    return belege;
}

// The letter of one supplier: the open positions of its marked documents, each once, with
// every field of document, position and unit; a missing value prints as empty.
report::Rows briefzeilen(db::DataSession& session, const std::vector<Beleg>& belege, qint64 adrId) {
    namespace E = F::mengeneinheit;
    db::Database& database = session.database();
    QVariantList ids;
    // Points into `belege`, which therefore must not grow or be reordered while the rows are
    // built.
    std::map<qint64, const Beleg*> zuId;
    for (const Beleg& b : belege)
        if (b.adrId == adrId) {
            ids << b.id;
            zuId[b.id] = &b;
        }
    // A position is open while `bdt_nmenge` is above `bdt_nmenge2` and it is not cancelled: 10
    // against 4 is printed, 10 against 10 is not. The inner join on positions drops a document
    // with nothing open, so the result may have no rows. The three empty literals reserve the
    // columns for title, pre-text and post-text, which are filled row by row below.
    const QString sql =
        db::sqlText(u"SELECT b.*, COALESCE(a.{}, 0) AS {}, COALESCE(a.{}, '') AS {}, COALESCE(a.{}, '') AS {}, '' AS ctitel, "
                    u"'' AS cvortext, '' AS cnachtext, b.{} AS interne_id, b.{} AS interne_aufid, b.{} AS interne_adrid, d.*, e.* "
                    u"FROM {} b JOIN {} d ON d.{} = b.{} AND d.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} a ON a.{} = b.{} AND a.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} e ON e.{} = d.{} AND d.{} <> 0 AND e.\"row_deleted\" = %1 "
                    u"WHERE b.{} IN (%2) AND d.{} > d.{} AND d.{} = %1 ORDER BY b.{}, b.{}, b.{}, d.{}, d.{}",
                    Ad::adr_nid, Ad::adr_nid, Ad::adr_cmatch, Ad::adr_cmatch, Ad::adr_ckdlief, Ad::adr_ckdlief, B::bes_nid, B::bes_naufid,
                    B::bes_nadrid, B::kTable, D::kTable, D::bdt_nbesid, B::bes_nid, Ad::kTable, Ad::adr_nid, B::bes_nadrid, E::kTable,
                    E::ein_nid, D::bdt_neinid2, D::bdt_neinid2, B::bes_nid, D::bdt_nmenge, D::bdt_nmenge2, D::bdt_lstorno, B::bes_nadrid,
                    B::bes_dldate, B::bes_nextid, D::bdt_npos, D::bdt_nid)
            .arg(database.falseLiteral(), db::placeholders(ids.size()));
    const QString roh = kBrief + QStringLiteral("_gelesen");
    const db::Cursor& g = session.select(roh, sql, ids);
    std::vector<db::FieldMeta> typen{textspalte("ctitel", 50), textspalte("cvortext", 0), textspalte("cnachtext", 0)};
    // Pre-text and post-text become memo columns, as they have no fixed width; the title keeps its
    // 50 characters.
    typen[1].type = typen[2].type = db::FieldType::Memo;
    // Only the title's index is looked up. The select must keep `ctitel`, `cvortext` and
    // `cnachtext` side by side in this order, because the other two are reached as +1 and +2.
    const std::size_t fTitel = std::size_t(g.fieldIndex(QStringLiteral("ctitel")));
    const int fId = g.fieldIndex(t(B::bes_nid));
    const std::vector<db::FieldMeta>& felder = g.fields();
    db::Cursor& c = zeilenUebernehmen(session, kBrief, g, typen, nullptr, [&](int r, std::vector<db::Value>& z) {
        // Runs before the three texts are set and takes the types from the read columns, so a null
        // number becomes that type's empty value and not an empty text.
        for (std::size_t i = 0; i < z.size() && i < felder.size(); ++i)
            if (z[i].isNull())
                z[i] = db::Value::empty(felder[i].type);  // a position without unit
        // `at` cannot miss: the select is limited to the ids that were put into the map.
        const Beleg& b = *zuId.at(g.value(r, fId).toInt());
        z[fTitel] = db::Value(b.titel);
        z[fTitel + 1] = db::Value(b.vortext);
        z[fTitel + 2] = db::Value(b.nachtext);
    });
    // The raw cursor can go only now, since the filling step above reads the document id from it.
    session.close(roh);
    report::Rows rows = sales::listen::berichtsdaten(c, kBrief);
    session.close(kBrief);
    return rows;
}

// The supplier's address record as single values of the letter.
void adresseLeihen(db::DataSession& session, qint64 adrId, GelieheneWerte& werte) {
    const QString alias = QStringLiteral("curmahnadresse");
    const db::Cursor& c = session.select(
        alias, db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1", Ad::kTable, Ad::adr_nid).arg(session.database().falseLiteral()),
        {adrId});
    // Every `adr_` field is set even when no record is found, then with the empty value of its
    // type. The caller uses one `werte` for several suppliers in turn, and skipped fields would
    // print the previous supplier's address.
    for (int i = 0; i < c.fieldCount(); ++i)
        if (c.fields()[std::size_t(i)].name.startsWith(QStringLiteral("adr_")))
            werte.set(c.fields()[std::size_t(i)].name,
                      c.rowCount() > 0 ? expr::Value::fromDb(c.value(0, i)) : expr::Value::fromDb(db::Value::empty(c.fields()[std::size_t(i)].type)));
    session.close(alias);
}

// The letter's closing below its last line: the post-text of the supplier's first document.
void nachtextLeihen(const std::vector<Beleg>& belege, qint64 adrId, GelieheneWerte& werte) {
    for (const Beleg& b : belege)
        if (b.adrId == adrId) {
            // One letter has one closing, though its documents may stand at different levels.
            // `belege` is ordered by delivery date within a supplier, so the document with the
            // earliest date decides.
            werte.set(QStringLiteral("cbriefnachtext"), expr::Value(b.nachtext));
            return;
        }
}

// The sender: the address of the logged-in user's person record, its phone and mail.
void absenderLeihen(db::DataSession& session, GelieheneWerte& werte) {
    namespace P = F::person;
    db::Database& database = session.database();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT a.{}, a.{}, a.{} FROM {} p JOIN {} a ON a.{} = p.{} AND a.\"row_deleted\" = %1 "
                                            u"WHERE p.{} = ? AND p.\"row_deleted\" = %1",
                                            Ad::adr_nid, Ad::adr_ctel1, Ad::adr_cmail, P::kTable, Ad::kTable, Ad::adr_nid, P::per_nadrid,
                                            P::per_nid)
                                    .arg(database.falseLiteral()),
                                {frame::appContext().user.nuserlogin});
    // A user without a person record or address still gets all three values, as 0 and empty texts,
    // so the layout finds them set.
    const bool da = q.next();
    werte.set(QStringLiteral("nabsender"), expr::Value(da ? q.value(0).toLongLong() : qint64(0)));
    werte.set(QStringLiteral("cabsendertel"), expr::Value(da ? q.value(1).toString().trimmed() : QString()));
    werte.set(QStringLiteral("cabsendermail"), expr::Value(da ? q.value(2).toString().trimmed() : QString()));
}

// The word of the copy's folder: the sales order's project number, else its number; the
// supplier's short name for a document without a sales order.
QString kopiewort(db::DataSession& session, const Beleg& b) {
    namespace A = F::auftrag;
    db::Database& database = session.database();
    // An order id whose record is missing or deleted falls through to the supplier's short name,
    // just like the id 0.
    if (b.aufId != 0) {
        QSqlQuery q = database.exec(
            db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::auf_cprojnr, A::auf_cfaufnr, A::kTable, A::auf_nid)
                .arg(database.falseLiteral()),
            {b.aufId});
        if (q.next())
            return q.value(0).toString().trimmed().isEmpty() ? q.value(1).toString().trimmed() : q.value(0).toString().trimmed();
    }
    // This read does not look at `row_deleted`, so a supplier marked as deleted still gives its
    // short name.
    return database
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Ad::adr_cmatch, Ad::kTable, Ad::adr_nid), {b.adrId})
        .toString()
        .trimmed();
}

}  // namespace

// Builds the path only; creating the folder is left to the caller. With documents folder "D:/Dok",
// word "P17" and title "Mahnung" the result is "D:/Dok/P17/Mahnung/Mahnung<stamp>.TIF".
QString mahnkopiePfad(const QString& dokumente, const QString& programm, const QString& wort, qint64 aufId, const QString& titel,
                      const QDateTime& jetzt) {
    const QStringView unsicher = u"\\/:*?\"<>|";
    const QString name = sales::print::ohneZeichen(titel, unsicher);
    // Catches "." and "..", which have no forbidden character but mean a folder: ".." has two dots
    // at length two.
    const auto nurPunkte = [](const QString& t) { return t.count(u'.') == t.size(); };
    if (name.isEmpty() || nurPunkte(name))
        return {};  // no name of its own, or one that would climb out of its folder
    QDir ordner;
    if (!dokumente.trimmed().isEmpty()) {
        QString w = sales::print::ohneZeichen(wort, unsicher);
        // An unusable word is replaced and not refused as the title is, so the copy still gets a
        // place of its own below the documents folder.
        if (w.isEmpty() || nurPunkte(w))
            w = QStringLiteral("_");
        ordner = QDir(QDir(QDir(dokumente.trimmed()).filePath(w)).filePath(name));
    } else {
        // Here `wort` plays no part; a document without a sales order goes to "AU0".
        ordner = QDir(QDir(programm).filePath(QStringLiteral("Anhänge/AU") + QString::number(aufId)));
    }
    const QString stamm = name + jetzt.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString ext = QStringLiteral(".TIF");
    QString datei = ordner.filePath(stamm + ext);
    // Tests the disk and reserves nothing, so a name counts as taken only once its file is
    // written. The caller therefore has to write each copy before it asks for the next path.
    for (int n = 2; QFileInfo::exists(datei); ++n)
        datei = ordner.filePath(stamm + QLatin1Char('_') + QString::number(n) + ext);
    return datei;
}

// Returns false when there is nothing to remind and true after a No; after a Yes the result is
// that of the storing operation.
bool mahnungliefer(db::DataSession& session, output::PrintContext& druck, const Mahnausgabe& ausgabe) {
    db::Database& database = session.database();
    frame::AppContext& app = frame::appContext();
    const qint64 user = app.user.nuserlogin;
    const Stufentexte texte = texteLesen(session);
    const std::vector<qint64> ids = markierte(session);
    // With nothing ticked the select is skipped, as its IN list would be empty.
    std::vector<Beleg> belege = ids.empty() ? std::vector<Beleg>{} : belegeLesen(session, ids, texte);
    // Also reached when rows were ticked but all their documents have been deleted meanwhile.
    if (belege.empty()) {
        frame::basemsgbox(t("Bitte wählen Sie die zu mahnenden Bestellungen aus!"), frame::IconExclamation);
        return false;
    }
    // Keeps the suppliers in the order of `belege`, which is by short name; a set would order the
    // letters by id. Documents of suppliers 9, 9, 4 give 9, 4.
    std::vector<qint64> lieferanten;
    for (const Beleg& b : belege)
        if (std::find(lieferanten.begin(), lieferanten.end(), b.adrId) == lieferanten.end())
            lieferanten.push_back(b.adrId);

    // Each supplier's rows, empty ones included, because the entry is made before the check for
    // open positions. The copy loop relies on that when it calls `at`.
    std::map<qint64, report::Rows> briefe;
    {
        GelieheneWerte geliehen(druck.values);
        absenderLeihen(session, geliehen);
        const output::ReportArgs args = sales::mahnung::briefArgs(t(kMahnungReport), ausgabe, druck.ncopies);
        for (qint64 adr : lieferanten) {
            adresseLeihen(session, adr, geliehen);
            const report::Rows& zeilen = briefe.emplace(adr, briefzeilen(session, belege, adr)).first->second;
            if (zeilen.count() == 0)
                continue;  // nothing open at this supplier: no letter to send
            nachtextLeihen(belege, adr, geliehen);
            // The print result is not evaluated; the user's answer to the question below decides
            // whether the run counts.
            output::prg_report(druck, {&zeilen, &database}, args);
        }
    }

    if (frame::basemsgbox(t("Ausdruck in Ordnung ?"), frame::ButtonsYesNo + frame::IconQuestion) != frame::ResultYes)
        return true;
    app.refresh.labfrageneu = true;

    // Obtained once, so that all entries of the run share the same reminder.
    const masters::Wiedervorlage w = sales::mahnung::mahnWiedervorlage(t("Lieferanmahnung"), user);

    // A copy that cannot be written is reported by the writer; the entry still names the path
    // the copy was to have. A supplier without a letter (nothing open) gives no copy.
    const QString dokumente = frame::getglobsetting(QStringLiteral("documentpath")).trimmed();
    std::vector<sales::print::Aktivitaet> eintraege;
    // One pass per document, not per supplier: three documents of one supplier share one letter
    // but get three copies, each under its own title and folder word.
    for (Beleg& b : belege) {
        const report::Rows& brief = briefe.at(b.adrId);
        const QDateTime jetzt = QDateTime::currentDateTime();
        if (brief.count() > 0)
            b.kopie = mahnkopiePfad(dokumente, app.paths.cdefpath, kopiewort(session, b), b.aufId, b.titel, jetzt);
        // The values are set anew for each copy, because the documents here run across all
        // suppliers while `druck.values` serves one letter at a time.
        GelieheneWerte geliehen(druck.values);
        absenderLeihen(session, geliehen);
        adresseLeihen(session, b.adrId, geliehen);
        nachtextLeihen(belege, b.adrId, geliehen);
        // The folder has to exist before the copy is written; if it cannot be made, writing is
        // skipped and `b.kopie` keeps the path.
        if (!b.kopie.isEmpty() && sales::print::ablageordnerAnlegen(QFileInfo(b.kopie).path()))
            sales::mahnung::kopieSchreiben(druck, {&brief, &database}, t(kMahnungReport), 3, b.kopie);
        // The entry is made for a document without a copy too, then with an empty attachment.
        sales::print::Aktivitaet a;
        a.naufid = b.aufId;
        a.adrid = b.adrId;
        a.besid = b.id;
        a.mitBezug = true;
        a.anhang = QDir::toNativeSeparators(b.kopie);
        eintraege.push_back(a);
    }
    // Levels and entries: all or nothing. Raised where stored, so that a run of another
    // workstation on the same documents counts too.
    QVariantList alle;
    // Takes in all marked documents, also those whose supplier had nothing open and got no letter;
    // their level rises as well.
    for (const Beleg& b : belege)
        alle << b.id;
    return frame::runOperation(t(kMahnungTitel), database, [&] {
        session.incrementWhere(t(B::kTable), {{t(B::bes_nmahn), 1}},
                               db::sqlText(u"{} IN (%1)", B::bes_nid).arg(db::placeholders(alle.size())), alle);
        sales::print::aktivitaetenSchreiben(session, w, eintraege, user);
    });
}

expr::Value mahnungBefehl(const expr::CallContext& call) {
    const QString labort = QStringLiteral("labort");
    // Set before the check below, so that the variable also exists when the command ends early.
    call.variables.set(labort, true);
    // Null outside a print run; then there is neither a session nor a print context to work with,
    // and the command reports that and returns false.
    sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
    if (!lauf) {
        sales::print::dienstFehlt("mahnungliefer");
        return expr::Value(false);
    }
    const Mahnausgabe a = sales::print::befehlsausgabe(call, *lauf);
    const bool ok = mahnungliefer(lauf->session, lauf->kontext.print, a);
    // Set once more so that it is true on return whatever happened to the variable during the run.
    call.variables.set(labort, true);
    return expr::Value(ok);
}

}  // namespace mivo::purchase::lists
