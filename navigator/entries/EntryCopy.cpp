/*
 * Carries a copy or revision request from the questions to the log line. eintragKopieren reads the
 * dependent lines, checks the services, lets chooseEntries turn the ids into items and settles the
 * folder; then each item gets its own questions, session and transaction. Inside the transaction
 * EntryCopier works on the shared EntryContext, header first, because the later steps need the new
 * id in e_.copy. A failure is thrown, undoes that one entry and ends the run, while entries
 * committed before it stay.
 */
#include "navigator/entries/EntryCopy.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/text/Anzahl.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "navigator/entries/CopyContext.h"
#include "navigator/entries/CopyServices.h"
#include "frame/nav/Subsystems.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace mivo::navigator::entries {

namespace F = mivo::fields;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Transaction locks on a number being checked (PostgreSQL's two-key advisory locks, apart from
// the process-lifetime record locks); SQLite's write transaction serialises the writers there.
constexpr int kNumberLockClass = 0x6e756d72;

// One copy to make. The same id may stand in several items, once per thickness or once per
// supplier; a supplier of 0 means the copy keeps the source's supplier.
struct Item {
    qint64 id = 0;
    bool hasMass = false;
    double mass = 0;
    qint64 supplier = 0;
};

// An answer other than Yes, such as a closed box, counts as no.
bool yes(const QString& text, const QString& title) {
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconQuestion, title) == frame::ResultYes;
}

void stop(const QString& text, const QString& title = {}) { frame::basemsgbox(text, frame::IconStop, title); }

// Only live rows count, so the number of a deleted row is free again. The %1 for the engine's
// false literal passes through sqlNames untouched and is filled by arg().
bool taken(db::Database& db, const QString& table, const QString& field, const QString& value) {
    return db.scalar(sqlNames(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", {table, field}).arg(db.falseLiteral()),
                     {value})
               .toLongLong() > 0;
}

// Has to run before taken(), inside the entry's transaction: PostgreSQL keeps the lock until that
// transaction ends, so a second copier waits and then sees the number written. The separator
// character keeps table "ab" with number "c" apart from "a" with "bc", and the mask keeps the hash
// within a non-negative int. Two numbers with the same hash just wait for each other.
void holdNumber(db::Database& db, const QString& table, const QString& number) {
    if (db.engine() != db::Engine::PostgreSQL)
        return;
    const int code = int(qHash(table + QChar(0x1f) + number) & 0x7fffffff);
    db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"), {kNumberLockClass, code});
}

// A field the schema does not know counts as 20 characters wide.
int widthOf(const QString& table, const QString& field) {
    const schema::TableSpec* spec = schema::Registry::instance().spec(table);
    const schema::FieldSpec* f = spec ? spec->field(field) : nullptr;
    return f ? f->meta.width : 20;
}

// Gives an empty string when there is no such row. It does not look at the deletion mark.
QString text(db::Database& db, const QString& table, const QString& field, const QString& key, qint64 id) {
    QSqlQuery q = db.exec(sqlNames(u"SELECT {} FROM {} WHERE {} = ?", {field, table, key}), {id});
    return q.next() ? q.value(0).toString() : QString();
}

class EntryCopier {
public:
    EntryCopier(EntryContext& e, const std::vector<DependentLine>& lines) : e_(e), lines_(lines) {}

    // The order matters. copyHeader sets e_.copy and sourceNumber_, salesSteps then fills
    // address_, and number() needs all three; the revision comes last, when header, number,
    // filings and dependents of the copy are in place.
    void run() {
        const CopyRequest& r = e_.request;
        // Held before copyHeader reads the source, so that a revision does not start from values
        // read ahead of the hold.
        if (r.lrevision)
            holdRow(e_.db, r.table, e_.source);
        copyHeader();
        step(CopyStep::Header);
        tableSteps();
        step(CopyStep::TableSteps);
        number();
        if (r.table == u"person")
            personName();
        step(CopyStep::Number);
        folders();
        step(CopyStep::Folders);
        if (!lines_.empty())
            copyDependents(e_, lines_);
        step(CopyStep::Dependents);
        if (r.lrevision) {
            // Gets the number as the source had it at the header step, not the trimmed form that
            // goes to the log.
            reviseEntry(e_, sourceNumber_);
            step(CopyStep::Revision);
        }
    }

private:
    void step(CopyStep which) {
        if (e_.request.onStep)
            e_.request.onStep(which, int(e_.source));
    }

    void copyHeader() {
        const CopyRequest& r = e_.request;
        // The stamp fields are left out on top of the table's own list, so the copy does not carry
        // the source's creation and change stamps.
        QSet<QString> skip = headerFieldsNotCopied(r.table, r.listType, e_.request.settings) + stampFields(r.table);
        const schema::TableSpec* spec = schema::Registry::instance().spec(r.table);
        if (r.table == u"aufgaben" && spec)
            skip.remove(spec->prefix + s("nuser"));  // there it names the task's user
        const std::vector<CopiedRow> rows = copyRows(e_.session, r.table, r.idField, e_.source, skip, {});
        // No row comes back when the source is gone or marked deleted. Without a new id no later
        // step can work, so the entry ends here.
        if (rows.empty())
            throw CopyRefused(QStringLiteral("interner fehler"));
        e_.copy = rows.front().newId;
        const QString field = numberFieldOf(r.table);
        // A table without a number field leaves sourceNumber_ empty.
        if (!field.isEmpty())
            sourceNumber_ = text(e_.db, r.table, field, r.idField, e_.source);
    }

    void tableSteps() {
        const QString& t = e_.request.table;
        if (t == u"auftrag")
            salesSteps();
        else if (t == u"artikel")
            articleSteps();
        else if (t == u"bestell")
            purchaseSteps();
    }

    void salesSteps() {
        namespace A = F::auftrag;
        // The answer can be true only if eintragKopieren found this service registered, so the
        // call needs no check of its own.
        if (e_.answers.calculation)
            copyServices().copycalculation(e_.session, e_.source, e_.copy);
        // auf_deing and auf_dbudat were left blank by headerFieldsNotCopied and get today's date;
        // auf_nbearb becomes the user who copies.
        QVariantMap set{{s(A::auf_deing), e_.today}, {s(A::auf_dbudat), e_.today}, {s(A::auf_nbearb), e_.user}};
        // Read from the copy, which took these fields over from the source. Columns 2 to 5 become
        // flags[0] to flags[3], and their order has to match the texts in `changes` below.
        QSqlQuery q = e_.db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", A::auf_nadrid, A::auf_nstatus, A::auf_lvf,
                                             A::auf_lqs, A::auf_lohne, A::auf_lstorno, A::kTable, A::auf_nid),
                                 {e_.copy});
        q.next();
        address_ = q.value(0).toLongLong();
        const int kind = q.value(1).toInt();
        const bool flags[] = {q.value(2).toBool(), q.value(3).toBool(), q.value(4).toBool(), q.value(5).toBool()};
        if (address_ != 0) {
            namespace D = F::adresse;
            const QVariant intern = e_.db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adr_lintern, D::kTable, D::adr_nid), {address_});
            // An address marked adr_lintern sets both check flags, which the header copy had left
            // blank.
            if (intern.toBool()) {
                set.insert(s(A::auf_lpruefk), true);
                set.insert(s(A::auf_lprueft), true);
            }
        }
        // Each of these two settings at "1" empties one text field that the header copy took over.
        if (frame::getsetting(QStringLiteral("techcopy"), QStringLiteral("0")).toString().trimmed() == u"1")
            set.insert(s(A::auf_manhang2), QString());
        if (frame::getsetting(QStringLiteral("kaufcopy"), QStringLiteral("0")).toString().trimmed() == u"1")
            set.insert(s(A::auf_manhang), QString());
        // The changes gathered so far go out in one update.
        updateRow(e_.session, s(A::kTable), e_.copy, set);

        // The rows are found by the source's id, and the same field is set to the copy's id, so
        // they hang on the new document.
        copyRows(e_.session, s(F::aufgaeb::kTable), s(F::aufgaeb::agb_naufid), e_.source, {}, {{s(F::aufgaeb::agb_naufid), e_.copy}});
        copyRows(e_.session, s(F::auftragzusatz::kTable), s(F::auftragzusatz::afz_naufid), e_.source, {s(F::auftragzusatz::afz_nna)},
                 {{s(F::auftragzusatz::afz_naufid), e_.copy}});
        if (kind == 13 || kind == 14) {
            namespace V = F::versand;
            namespace P = F::versanddetail;
            // Each shipment is copied first, and its details follow with the pair of ids: if
            // shipment 5 became 9, the details of 5 are copied with vdt_nverid 9 and the new
            // document's id.
            for (const CopiedRow& v : copyRows(e_.session, s(V::kTable), s(V::ver_naufid), e_.source, {}, {{s(V::ver_naufid), e_.copy}}))
                copyRows(e_.session, s(P::kTable), s(P::vdt_nverid), v.oldId, {}, {{s(P::vdt_nverid), v.newId}, {s(P::vdt_naufid), e_.copy}});
        }
        static const char* const changes[] = {"Vorfertigung abgeschlossen", "QS erfolgt", "Ohne Berechnung", "Storno"};
        for (int i = 0; i < 4; ++i)
            if (flags[i])
                copyServices().journal(e_.session, s(A::kTable), e_.copy, s(changes[i]), QStringLiteral("Haken gesetzt"));
    }

    void articleSteps() {
        namespace R = F::artikel;
        // Runs first because the texts read below are the copy's own: what this service writes
        // into them has to be there before "##" is replaced and the result written back.
        copyServices().copyArtikel(e_.session, e_.source, e_.copy);
        QVariantMap set{{s(R::art_crev), QString()}};
        // Without a thickness the "##" stays in the texts. With 2.5 the short text "Blech ##"
        // becomes "Blech 2.500", while art_ndick takes the unrounded value.
        if (e_.hasMass) {
            const QString shown = QString::number(e_.mass, 'f', 3);
            for (const char* field : {R::art_ckbez, R::art_cname})
                set.insert(s(field), text(e_.db, s(R::kTable), s(field), s(R::art_nid), e_.copy).replace(QStringLiteral("##"), shown));
            set.insert(s(R::art_ndick), e_.mass);
        }
        updateRow(e_.session, s(R::kTable), e_.copy, set);
    }

    void purchaseSteps() {
        namespace B = F::bestell;
        // bes_dbdate was left blank by the header copy and gets today's date.
        QVariantMap set{{s(B::bes_nbearb), e_.user}, {s(B::bes_dbdate), e_.today}};
        if (e_.supplier != 0)
            supplierTerms(set);
        // Unset means the question was not asked; the copy then keeps the source's bes_lmangel. A
        // plain no is written as false.
        if (e_.answers.shortage)
            set.insert(s(B::bes_lmangel), *e_.answers.shortage);
        updateRow(e_.session, s(B::kTable), e_.copy, set);
    }

    // The copy for another supplier takes that supplier's address text, shipping and delivery
    // terms, purchase payment terms and currency, without the source's contact.
    void supplierTerms(QVariantMap& set) {
        namespace B = F::bestell;
        namespace D = F::adresse;
        namespace N = F::anschrift;
        namespace K = F::skonto;
        namespace W = F::waehrung;
        QSqlQuery q = e_.db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", D::adr_nvsdid2, D::adr_nlbdid2, D::adr_nskoid2,
                                             D::adr_nwaeid, D::kTable, D::adr_nid),
                                 {e_.supplier});
        // A missing address row does not stop the copy: the terms fall back to 0 and the
        // supplier's id is set all the same.
        const bool found = q.next();
        set.insert(s(B::bes_nadrid), e_.supplier);
        set.insert(s(B::bes_nvsdid), found ? q.value(0).toLongLong() : 0);
        set.insert(s(B::bes_nlbdid), found ? q.value(1).toLongLong() : 0);
        const qint64 terms = found ? q.value(2).toLongLong() : 0;
        const qint64 currency = found ? q.value(3).toLongLong() : 0;
        // Takes the first live address block with ans_nstans 0, by lowest id, and an empty text
        // when there is none.
        QSqlQuery block = e_.db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 0 AND \"row_deleted\" = %1 ORDER BY {}", N::ans_mans,
                                                 N::kTable, N::ans_nadrid, N::ans_nstans, N::ans_nid)
                                         .arg(e_.db.falseLiteral()),
                                     {e_.supplier});
        set.insert(s(B::bes_mans), block.next() ? block.value(0).toString() : QString());
        QSqlQuery k = e_.db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", K::sko_mbem, K::sko_nsko1,
                                             K::sko_ntag1, K::sko_nsko2, K::sko_ntag2, K::sko_ntag, K::kTable, K::sko_nid)
                                     .arg(e_.db.falseLiteral()),
                                 {terms});
        // An id of 0 means no payment terms, so the row is not even fetched.
        const bool termsFound = terms != 0 && k.next();
        // In the order of the columns selected above, since the loop pairs them by index. The
        // first is a text and falls back to an empty string, the other five to 0.
        const char* const termFields[] = {B::bes_mzahltxt, B::bes_nsk1, B::bes_nskt1, B::bes_nsk2, B::bes_nskt2, B::bes_nnetto};
        for (int i = 0; i < 6; ++i)
            set.insert(s(termFields[i]), termsFound ? k.value(i) : (i == 0 ? QVariant(QString()) : QVariant(0)));
        QSqlQuery w = e_.db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", W::wae_nfaktor, W::kTable, W::wae_nid)
                                     .arg(e_.db.falseLiteral()),
                                 {currency});
        const bool currencyFound = currency != 0 && w.next();
        // Without a live currency row both fields fall back together, to currency 0 and factor 1.
        set.insert(s(B::bes_nwaeid), currencyFound ? currency : 0);
        set.insert(s(B::bes_nfaktor), currencyFound ? w.value(0) : QVariant(1));
        set.insert(s(B::bes_nadrid3), 0);
        set.insert(s(B::bes_cansprech), QString());
    }

    // Settles the copy's number and builds the line for copy.log. The line is kept in the context,
    // as it may be written only once the transaction has been committed.
    void number() {
        const CopyRequest& r = e_.request;
        const QString field = numberFieldOf(r.table);
        const QString login = frame::appContext().user.cuserlogin;
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        // With no number field the line names both ids: source 5 copied to 9 by user 3 gives
        // "table>5>9>3>login stamp". Otherwise it is the copy's id followed by its number.
        if (field.isEmpty()) {
            e_.logLine = QStringList{r.table, QString::number(e_.source), QString::number(e_.copy), QString::number(e_.user)}.join(u'>') +
                         QLatin1Char('>') + login + QLatin1Char(' ') + stamp;
            return;
        }
        QString number = sourceNumber_.trimmed();
        // Revisions keep the number, as do the copies of a price request to several suppliers.
        if (!r.lrevision && !(r.table == u"bestell" && e_.supplier != 0)) {
            // A sub-number needs a source number to build on; with labruf and an empty one the
            // number range is used instead.
            number = r.labruf && !sourceNumber_.trimmed().isEmpty() ? subCopyNumber(field) : rangeNumber(field);
            // An empty result of rangeNumber is written too, so the copy does not go on under the
            // source's number that came with the header.
            updateRow(e_.session, r.table, e_.copy, {{field, number}});
        }
        e_.logLine = QStringList{r.table, QString::number(e_.copy), number, QString::number(e_.user)}.join(u'>') + QLatin1Char('>') + login +
                     QLatin1Char(' ') + stamp;
    }

    QString subCopyNumber(const QString& field) {
        const QString& table = e_.request.table;
        const int width = widthOf(table, field);
        const QString base = sourceNumber_.trimmed();
        // One lock on the base number covers all its counters, so two copiers cannot both find the
        // same candidate free.
        holdNumber(e_.db, table, base);
        // With A100/001 taken and A100/002 free, the second pass returns A100/002. Gaps left by
        // deleted rows are filled, as taken() does not count those.
        for (int counter = 1; counter <= 999; ++counter) {
            const QString candidate = subCopyCandidate(base, counter, width);
            if (candidate == base)
                break;  // no room for the counter in the field
            if (!taken(e_.db, table, field, candidate))
                return candidate;
        }
        // Also reached when all 999 counters are used up. The exception undoes the whole entry.
        throw CopyRefused(QStringLiteral("Für die Nummer „%1“ ist keine Unternummer mehr frei.").arg(base));
    }

    QString rangeNumber(const QString& field) {
        const QString& table = e_.request.table;
        frame::NeueNummer args;
        args.ckey = e_.folderKey;
        args.ddatum = e_.today;
        args.lentguelt = true;
        // get_maske gets a copy of the key, so args.ckey and e_.folderKey stay as they are
        // whatever it does to its argument.
        QString maskKey = e_.folderKey;
        // Only a mask with a "Z" asks for the customer's number. address_ is filled in salesSteps
        // alone, which is why number() runs after the table steps.
        if (table == u"auftrag" && address_ != 0 && frame::get_maske(e_.db, maskKey).contains(QLatin1Char('Z'))) {
            namespace D = F::adresse;
            args.nzentrale = text(e_.db, s(D::kTable), s(D::adr_ckdnr), s(D::adr_nid), address_).trimmed();
        }
        const int width = widthOf(table, field);
        // A number already in the table (an import, a typed number) is passed over; the
        // counter stays locked until the entry commits.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            // Cut to the field width before the check, so that the form tested is the one that
            // will be stored.
            const QString number = frame::neue_nummer(e_.db, args).left(width);
            if (number.isEmpty())
                break;
            holdNumber(e_.db, table, number);
            if (!taken(e_.db, table, field, number))
                return number;
        }
        // No usable number does not stop the copy. It is made with an empty number, and the notice
        // is shown after the commit.
        e_.notices << QStringLiteral("Hinweis - kein Nummernkreis vorhanden");
        return {};
    }

    // Fetches the names in use among the 98 candidates in one query and leaves the choice to
    // nextPersonName. The name comes from the copy, which still bears the source's name at this
    // point.
    void personName() {
        namespace P = F::person;
        const QString name = text(e_.db, s(P::kTable), s(P::per_cname), s(P::per_nid), e_.copy).trimmed();
        QVariantList candidates;
        // The range has to match the loop in nextPersonName; a candidate missing here would look
        // free there.
        for (int i = 2; i <= 99; ++i)
            candidates << name + QString::number(i);
        QSqlQuery q = e_.db.exec(db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (", P::per_cname, P::kTable, P::per_cname)
                                         .arg(e_.db.falseLiteral()) +
                                     db::placeholders(int(candidates.size())) + QLatin1Char(')'),
                                 candidates);
        QSet<QString> names;
        // Trimmed to compare equal with candidates built on the trimmed name.
        while (q.next())
            names.insert(q.value(0).toString().trimmed());
        updateRow(e_.session, s(P::kTable), e_.copy, {{s(P::per_cname), nextPersonName(name, names)}});
    }

    // A chosen folder gives one filing, with the list type as its status. Without one, the copy is
    // filed wherever the source is.
    void folders() {
        namespace Z = F::katzuordnung;
        namespace K = F::kategorien;
        const int type = e_.request.listType;
        std::vector<std::pair<qint64, int>> filings;
        if (e_.folder != 0) {
            filings.emplace_back(e_.folder, type);
        } else {
            // Takes over the source's live filings in live folders of this list type, each with
            // its own status. A source with no such filing leaves the copy without one.
            QSqlQuery q = e_.db.exec(db::sqlText(u"SELECT z.{}, z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND k.{} = ? "
                                                 u"AND z.\"row_deleted\" = %1 AND k.\"row_deleted\" = %1 ORDER BY z.{}",
                                                 Z::akt_nkatid, Z::akt_nstatus, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord,
                                                 K::kat_ntyp, Z::akt_nid)
                                         .arg(e_.db.falseLiteral()),
                                     {e_.source, type});
            while (q.next())
                filings.emplace_back(q.value(0).toLongLong(), q.value(1).toInt());
        }
        for (const auto& [folder, status] : filings)
            e_.session.insertRow(s(Z::kTable), {{s(Z::akt_nkatid), folder}, {s(Z::akt_nzuord), e_.copy}, {s(Z::akt_nstatus), status}});
    }

    // Both references belong to the caller's loop pass, which has to outlive this object.
    EntryContext& e_;
    const std::vector<DependentLine>& lines_;
    // Set once by copyHeader and empty for tables without a number field; number(),
    // subCopyNumber() and the revision step read it.
    QString sourceNumber_;
    qint64 address_ = 0;
};

// A run memory of a move question: asked once per run, the answer then holds.
enum class Move { NotAsked, Yes, No };

// Whether live rows of `table` point by `field` to a source position of the entry's sales
// position lines.
bool hangsOnPositions(db::Database& db, const std::vector<DependentLine>& lines, qint64 source, const QString& table, const QString& field) {
    for (const DependentLine& l : lines) {
        // Matched as a part of the name, the same way as in missingService, so both agree on which
        // lines are sales positions.
        if (!l.table.contains(QStringLiteral("auftragdetail")))
            continue;
        // The names fill the {} in the order written: the asking table and its field, then key,
        // table and foreign key of the position line. arg() puts the false literal in both places
        // of %1.
        const QString sql = sqlNames(u"SELECT COUNT(*) FROM {} t WHERE t.\"row_deleted\" = %1 AND t.{} IN "
                                     u"(SELECT p.{} FROM {} p WHERE p.{} = ? AND p.\"row_deleted\" = %1)",
                                     {table, field, keyFieldOf(l.table), l.table, l.fkField})
                                .arg(db.falseLiteral());
        if (db.scalar(sql, {source}).toLongLong() > 0)
            return true;
    }
    return false;
}

bool moveAnswer(Move& memory, const std::function<bool()>& present, const QString& question) {
    // After a no the rows are not even looked for. After a yes they still are, since an entry
    // without such rows has nothing to move.
    if (memory == Move::No || !present())
        return false;
    // The question comes with the first entry that has such rows: if entry 1 has none and entries
    // 2 and 3 have some, it is put at entry 2 and the answer holds for 3.
    if (memory == Move::NotAsked)
        memory = yes(question, QStringLiteral("Umbuchen")) ? Move::Yes : Move::No;
    return memory == Move::Yes;
}

// A supplier blocked for purchasing is named before its copy is made; the copy goes on.
void warnIfBlocked(db::Database& db, qint64 supplier) {
    namespace D = F::adresse;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", D::adr_lsperre2, D::adr_cmatch, D::adr_msperre, D::kTable, D::adr_nid),
                          {supplier});
    if (q.next() && q.value(0).toBool())
        frame::basemsgbox(q.value(1).toString().trimmed() + QStringLiteral(" ist gesperrt\n") + q.value(2).toString(), frame::IconExclamation,
                          QStringLiteral("Sperre"));
}

// Called after the commit, so the log names copies that exist. Without a configured folder the
// file goes to the current directory.
void appendLog(const QString& line) {
    const QString folder = frame::appContext().paths.cdefpath;
    QFile file(QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(QStringLiteral("copy.log")));
    if (file.open(QIODevice::Append))
        file.write((line + QStringLiteral("\r\n")).toUtf8());
}

// The entries and the mode; empty when the run ends here.
std::optional<std::vector<Item>> chooseEntries(db::Database& db, const CopyRequest& r) {
    std::vector<Item> items;
    const size_t n = r.ids.size();
    if (n == 0)
        return std::nullopt;
    // A single article is settled in this branch alone and does not reach the general confirmation
    // below. The "##" in its short text marks the place for a thickness, and the user is asked for
    // one or more.
    if (n == 1 && r.listType == 2) {
        namespace R = F::artikel;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::art_ckbez, R::kTable, R::art_nid)
                                  .arg(db.falseLiteral()),
                              {r.ids.front()});
        if (!q.next()) {
            stop(QStringLiteral("Artikel nicht mehr vorhanden!"));
            return std::nullopt;
        }
        if (!q.value(0).toString().contains(QStringLiteral("##")))
            return std::vector<Item>{{r.ids.front()}};
        const QString answer = frame::input(QStringLiteral("Stärken eingeben"), QStringLiteral("Bitte geben Sie die Stärken mit Komma getrennt ein"))
                                   .toString();
        if (answer.trimmed().isEmpty()) {
            frame::basemsgbox(QStringLiteral("Abbruch"));
            return std::nullopt;
        }
        // "2,5" is a German decimal or the two thicknesses 2 and 5: the user says which.
        const bool oneDecimal =
            thicknessCommaAmbiguous(answer) &&
            yes(QStringLiteral("Ist „%1“ eine Stärke (%1 mm)?\n\nNein: jede Zahl ist eine eigene Stärke.").arg(answer.trimmed()),
                QStringLiteral("Stärken eingeben"));
        QString bad;
        const auto values = parseThicknesses(answer, bad, oneDecimal);
        if (!values) {
            stop(QStringLiteral("„%1“ ist keine Stärke (eine Zahl größer 0). Es wurde nichts kopiert.").arg(bad),
                 QStringLiteral("Stärken eingeben"));
            return std::nullopt;
        }
        // An empty first value, as in ", 3", ends the run without a message.
        if (values->empty())
            return std::nullopt;
        // One item per thickness, all with the same source: "2, 3" makes two copies of the
        // article.
        for (double v : *values)
            items.push_back({r.ids.front(), true, v, 0});
        return items;
    }
    if (n > 1 && r.lrevision) {
        stop(QStringLiteral("Sie können immer nur eine Revision für einen Eintrag erstellen"));
        return std::nullopt;
    }
    // A no here falls through to the ordinary confirmation and one plain copy. A yes replaces that
    // confirmation with the supplier picker.
    if (n == 1 && r.listType == 19 && !r.lrevision && !r.lnoabfrage &&
        yes(QStringLiteral("Möchten Sie eine Kopie dieser Anfrage an mehrere weitere Lieferanten erstellen?"),
            QStringLiteral("Kopie an mehrere Lieferanten"))) {
        // The supplier picker is the navigator in another list; the copy's folder key and
        // business unit are its own again afterwards.
        frame::NavContext& globals = frame::appContext().nav;
        const QString key = globals.akt_ckey;
        const qint64 werid = globals.akt_nwerid;
        QVariantMap answer;
        const bool chosen = nav::runSubsystem(QStringLiteral("lieferantenauswahl"),
                                              {{QStringLiteral("typ"), 1}, {QStringLiteral("subtyp"), 2}, {QStringLiteral("mehrfach"), true}}, answer);
        // Put back before the answer is looked at, so a cancelled picker leaves the two values
        // unchanged as well.
        globals.akt_ckey = key;
        globals.akt_nwerid = werid;
        if (!chosen)
            return std::nullopt;
        // One item per chosen supplier, all with the same source id; choosing none ends the run.
        for (const QVariant& v : answer.value(QStringLiteral("gaauswahl")).toList())
            items.push_back({r.ids.front(), false, 0, v.toLongLong()});
        if (items.empty())
            return std::nullopt;
        return items;
    }
    if (!r.lnoabfrage) {
        const QString question = r.lrevision ? QStringLiteral("Wollen Sie wirklich %1 erstellen?").arg(frame::anzahlText(n, QStringLiteral("Revision"), QStringLiteral("Revisionen")))
                                             : QStringLiteral("Wollen Sie wirklich %1 kopieren?").arg(frame::eintraege(n));
        if (!yes(question, r.lrevision ? QStringLiteral("Revision erstellen") : QStringLiteral("Kopieren")))
            return std::nullopt;
    }
    for (qint64 id : r.ids)
        items.push_back({id});
    return items;
}

// The services the entries need, before anything is written.
QString missingService(const CopyRequest& r, const std::vector<DependentLine>& lines) {
    // copycalculation is not asked for here, since without it the question about the calculation
    // is simply left out.
    const CopyServices& c = copyServices();
    if (r.table == u"artikel" && !c.copyArtikel)
        return serviceMissingText(QStringLiteral("copy_artikel"));
    if (r.table == u"auftrag" && !c.journal)
        return serviceMissingText(QStringLiteral("Journal"));
    for (const DependentLine& l : lines) {
        if (l.table.contains(QStringLiteral("auftragdetail")) && !c.posKopieren)
            return serviceMissingText(QStringLiteral("pos_kopieren"));
        if (l.table.contains(QStringLiteral("bestelldetails")) && !c.preisSuchen)
            return serviceMissingText(QStringLiteral("preis_suchen"));
    }
    return {};
}

}  // namespace

// Ends early with a false result when the input is bad, a service is missing or the user cancels;
// all these checks come before the first write.
CopyOutcome eintragKopieren(db::Database& db, const CopyRequest& r, int userId) {
    CopyOutcome out;
    if (r.listType == 41) {
        QVariantMap answer;
        // The day plans are copied by their own dialog; the tree and the list are built anew.
        if (nav::runSubsystem(QStringLiteral("tagcopy"), {{QStringLiteral("lmove"), false}}, answer)) {
            frame::appContext().refresh.lbaumaktualisieren = true;
            frame::appContext().refresh.laktualisieren = true;
            out.refreshList = true;
        }
        // False even when the dialog did its work, as no entry was copied here; refreshList alone
        // tells that something changed.
        out.result = false;
        return out;
    }
    std::vector<DependentLine> lines;
    {
        QString error;
        auto line = [](const char* table, const char* field) { return QStringLiteral("%1,%2").arg(QLatin1String(table), QLatin1String(field)); };
        // Articles have their two dependent tables fixed here, and r.weitere is not looked at for
        // them.
        const QStringList list = r.table == u"artikel" ? QStringList{line(F::artlief::kTable, F::artlief::arl_nartid),
                                                                     line(F::artikellng::kTable, F::artikellng::ars_nartid)}
                                                       : r.weitere;
        auto parsed = parseDependentLines(list, error);
        if (!parsed) {
            stop(error, QStringLiteral("Kopieren"));
            out.result = false;
            return out;
        }
        lines = std::move(*parsed);
    }
    if (const QString missing = missingService(r, lines); !missing.isEmpty()) {
        stop(missing, QStringLiteral("Kopieren"));
        out.result = false;
        return out;
    }
    const auto items = chooseEntries(db, r);
    if (!items) {
        out.result = false;
        return out;
    }
    // With lnoabfrage the caller's current key and folder are used as they are; otherwise the
    // folder dialog replaces both.
    QString folderKey = r.currentKey;
    qint64 folder = r.currentFolder;
    if (!r.lnoabfrage) {
        QVariantMap answer;
        if (!nav::runSubsystem(QStringLiteral("ordner"), {{QStringLiteral("typ"), r.listType}, {QStringLiteral("lnocheck"), true}}, answer)) {
            out.result = false;
            return out;
        }
        folder = answer.value(QStringLiteral("nwohin")).toLongLong();
        folderKey = answer.value(QStringLiteral("ckey")).toString().trimmed();
    }
    // New numbers are drawn under this key, so the run does not start without one.
    if (folderKey.isEmpty()) {
        out.result = false;
        return out;
    }
    frame::appContext().nav.akt_ckey = folderKey;

    // Declared outside the loop so that one answer holds for all entries of the run.
    Move boms = Move::NotAsked;
    Move times = r.lrevision ? Move::NotAsked : Move::No;  // a plain copy never moves booked times
    for (std::size_t i = 0; i < items->size(); ++i) {
        const Item& item = (*items)[i];
        // Stopping takes effect between entries: the copies already committed stay and are
        // reported.
        if (!goOn(r.progress, int(i), int(items->size()))) {
            out.stopped = true;
            break;
        }
        // The questions below are put before the transaction opens, so no lock is held while the
        // user thinks.
        EntryAnswers answers;
        // Each document's answer holds for that document alone; without the calculation copy
        // the question is not asked.
        if (r.table == u"auftrag" && copyServices().copycalculation)
            answers.calculation = yes(QStringLiteral("Kalkulation kopieren"), {});
        if (r.lrevision && r.table == u"artikel") {
            namespace U = F::stueckliste;
            namespace R = F::artikel;
            // Counts live bill of material rows that use this article as a part, leaving out
            // parents with art_nfert 4. Without any the exchange question is not put.
            const qint64 uses = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} u JOIN {} a ON a.{} = u.{} WHERE u.{} = ? AND a.{} <> 4 "
                                                      u"AND u.\"row_deleted\" = %1",
                                                      U::kTable, R::kTable, R::art_nid, U::stu_nartid, U::stu_nuartid, R::art_nfert)
                                              .arg(db.falseLiteral()),
                                          {item.id})
                                    .toLongLong();
            answers.bomExchange = uses > 0 && yes(QStringLiteral("Möchten Sie diesen Artikel in den Stücklisten austauschen?"), QStringLiteral("Tauschen"));
        }
        answers.moveBoms = moveAnswer(
            boms, [&] { return hangsOnPositions(db, lines, item.id, s(F::stueckliste2::kTable), s(F::stueckliste2::st2_nadtid)); },
            QStringLiteral("Es wurden Stücklisten erstellt, sollen diese umgebucht werden?"));
        answers.moveTimes = moveAnswer(
            times,
            [&] {
                return hangsOnPositions(db, lines, item.id, s(F::istzeit::kTable), s(F::istzeit::ist_nadtid)) ||
                       hangsOnPositions(db, lines, item.id, s(F::istzeit2::kTable), s(F::istzeit2::ist_nadtid));
            },
            QStringLiteral("Es wurden bereits Zeiten gebucht, sollen diese umgebucht werden?"));
        if (item.supplier != 0)
            warnIfBlocked(db, item.supplier);
        if (r.table == u"bestell" && r.settings.mangelFrage) {
            namespace B = F::bestell;
            const QVariant kind = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", B::bes_nstatus, B::kTable, B::bes_nid), {item.id});
            // The question is put only for an existing document with bes_nstatus 0; otherwise
            // `shortage` stays unset and purchaseSteps leaves the field alone.
            if (kind.isValid() && kind.toInt() == 0)
                answers.shortage = yes(QStringLiteral("Handelt es sich um eine Nachbestellung in Folge von Mangel?"), QStringLiteral("mivo"));
        }
        // Each entry gets a session of its own, so open cursors and unsaved rows of one do not
        // reach the next.
        db::DataSession session(db);
        frame::attachStandardHooks(session, userId);
        EntryContext e{db, session, r, userId, folderKey, folder};
        e.source = item.id;
        e.hasMass = item.hasMass;
        e.mass = item.mass;
        e.supplier = item.supplier;
        e.answers = answers;
        QString reason;
        try {
            // On SQLite holdNumber does nothing, so the write transaction itself has to keep other
            // writers out from the check of a number to its commit.
            db::Transaction tx(db, db::Database::TxMode::Immediate);
            db::DataSession::ServerTimeScope time(session);
            // Taken once from the server's time, so the dates set in this entry agree with each
            // other and do not depend on the local clock.
            e.today = session.serverTime().date();
            EntryCopier(e, lines).run();
            tx.commit();
        } catch (const CopyRefused& refused) {
            reason = refused.reason();
        } catch (const std::exception& error) {
            reason = frame::userErrorMessage(error);
        }
        if (!reason.isEmpty()) {
            // Shown after the try block has been left, so the transaction is over while the box
            // waits for the user.
            frame::detailmsgbox(QStringLiteral("Der Eintrag wurde nicht kopiert; es wurde nichts von ihm geschrieben."), reason, frame::IconStop,
                                QStringLiteral("Kopieren"));
            // One failure ends the run: with the third of five items refused, two copies stay and
            // the last two are not tried.
            break;
        }
        appendLog(e.logLine);
        for (const QString& notice : e.notices)
            frame::basemsgbox(notice, frame::IconInformation, {}, 2);
        out.copies.push_back(e.copy);
        // Overwritten with every copy, so it ends as the source of the last one made.
        out.oldid = item.id;
    }
    if (out.copies.empty())
        out.result = false;
    // A form opens only when a single item was chosen and copied from the main window;
    // pick.nnummer is given the same id.
    if (items->size() == 1 && r.mainWindow && out.copies.size() == 1) {
        out.openForm = out.copies.front();
        frame::appContext().pick.nnummer = out.openForm;
    }
    // Goes by the number of items chosen, not by the copies made, so a run of several that broke
    // off still refreshes the list.
    out.refreshList = items->size() > 1;
    frame::appContext().refresh.laktualisieren = true;
    frame::appContext().refresh.lneuereintrag = true;
    return out;
}

// Takes the key field from the schema, so a caller needs just table and id.
void holdRow(db::Database& db, const QString& table, qint64 id) { db.holdRow(table, keyFieldOf(table), id); }

}  // namespace mivo::navigator::entries
