/*
 * Lists the tasks around a sales document and carries out the page's actions on them. For the
 * list, the document id is widened to a set of related document ids, and one query over that set
 * fills the session cursor named by kAktivitaeten. The actions take a task id or the attachment
 * text, not the cursor. None of them refreshes the list, so aktivitaetenLesen has to be called
 * again before a deleted or new task shows.
 */
#include "sales/documents/editor/Aktivitaeten.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/editor/AktivitaetenPositionen.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "ui/base/entryparts/ArchiveFiling.h"
#include "frame/nav/EntryForms.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <set>

namespace mivo::sales {

namespace {

namespace A = mivo::fields::auftrag;
namespace T = mivo::fields::aufgaben;
namespace P = mivo::fields::person;

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kAdministrator = 1;
constexpr int kAnhangZeile = 255;

// The list's columns: its name and the stored field whose type, width and reading it takes.
struct Spalte {
    const char* name;
    const char* tabelle;
    const char* feld;
};
// The order is binding: aktivitaetenLesen puts result column i into field i, so the SELECT list
// there must name the same fields in the same sequence. A new column has to be added in both
// places.
const Spalte kSpalten[] = {
    {"nr", A::kTable, A::auf_cfaufnr},        {"datum", T::kTable, T::auf_ddate},      {"uhrzeit", T::kTable, T::auf_ctime},
    {"text", T::kTable, T::auf_cbetreff},     {"user", P::kTable, P::per_cname},       {"erinnerung", T::kTable, T::auf_tnotify},
    {T::auf_manhang, T::kTable, T::auf_manhang}, {T::auf_nid, T::kTable, T::auf_nid},
};

}  // namespace

bool aktivitaetenNachFamilie() {
    // Only "1", with blanks around it ignored, turns the family on; other values, an empty one
    // included, mean the linked positions.
    return frame::getglobsetting(QStringLiteral("Änderungen Aktivitäten"), QStringLiteral("0")).trimmed() == u"1";
}

std::vector<qint64> aktivitaetenBelege(db::Database& database, qint64 aufnid, bool familie) {
    // The set drops duplicates, as several linked positions often share one document, and gives
    // the ids in ascending order.
    std::set<qint64> belege{aufnid};
    if (familie) {
        for (qint64 id : suche_auftraege(database, aufnid))
            belege.insert(id);
        // Adds the live documents whose auf_ndach names this one; this goes one level down, their
        // own children are not asked for.
        QSqlQuery kinder = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_nid, A::kTable, A::auf_ndach) +
                                             db::liveRows(database),
                                         {aufnid});
        while (kinder.next())
            belege.insert(kinder.value(0).toLongLong());
    } else {
        for (const VerknuepftePosition& p : verknuepftePositionen(database, aufnid))
            belege.insert(p.aufid);
    }
    // Id 0 stands for no document. With aufnid 0 and nothing related the result is empty, which
    // aktivitaetenLesen handles.
    belege.erase(0);
    return {belege.begin(), belege.end()};
}

db::Cursor& aktivitaetenLesen(db::DataSession& session, const std::vector<qint64>& belege) {
    std::vector<db::FieldMeta> felder;
    for (const Spalte& s : kSpalten) {
        felder.push_back(*session.tableMeta(n(s.tabelle)).field(n(s.feld)));
        // The metadata is a copy, so the list's own name and the cleared default do not touch the
        // stored field's description.
        felder.back().name = n(s.name);
        felder.back().defaultValue = QVariant();
    }
    db::Cursor& liste = session.createCursor(n(kAktivitaeten), felder);
    // Without ids the query would end in an empty IN (), so the cursor is returned with its
    // columns and no rows.
    if (belege.empty())
        return liste;
    db::Database& database = session.database();
    QVariantList params;
    for (qint64 id : belege)
        params << id;
    // A task without a reminder holds the empty time, the least of all: it sorts last.
    const QString sql =
        db::sqlText(u"SELECT a.{}, t.{}, t.{}, t.{}, p.{}, t.{}, t.{}, t.{} FROM {} t LEFT JOIN {} a ON a.{} = t.{} AND ", A::auf_cfaufnr,
                    T::auf_ddate, T::auf_ctime, T::auf_cbetreff, P::per_cname, T::auf_tnotify, T::auf_manhang, T::auf_nid, T::kTable,
                    A::kTable, A::auf_nid, T::auf_naufid) +
        db::liveRows(database, "a") + db::sqlText(u" LEFT JOIN {} p ON p.{} = t.{} AND ", P::kTable, P::per_nid, T::auf_nuser) +
        db::liveRows(database, "p") + db::sqlText(u" WHERE t.{} IN (", T::auf_naufid) + db::placeholders(params.size()) +
        QStringLiteral(") AND ") + db::liveRows(database, "t") +
        db::sqlText(u" ORDER BY t.{} DESC, t.{} DESC", T::auf_tnotify, T::auf_nid);
    // The live tests for document and user stand in the ON clauses, not in WHERE: a task whose
    // user was deleted keeps its row and just shows no name. The id as second sort key fixes the
    // order among equal reminder times.
    QSqlQuery q = database.exec(sql, params);
    while (q.next()) {
        liste.appendRow(false, false);
        for (int i = 0; i < int(felder.size()); ++i) {
            // A task without a document or a user gives no number or name (the outer joins' NULL).
            const db::FieldMeta& f = felder[std::size_t(i)];
            liste.setValue(liste.position(), i, q.value(i).isNull() ? db::Value::empty(f.type) : db::fromStorage(f, q.value(i)));
        }
    }
    // Appending moved the position to the last row; the list is handed over standing on the first.
    liste.first();
    return liste;
}

db::Cursor& aktivitaetenLesen(SalesDocument& doc) {
    return aktivitaetenLesen(doc.session(), aktivitaetenBelege(doc.database(), doc.aufnid, aktivitaetenNachFamilie()));
}

bool aufgabenLoeschenErlaubt() { return frame::appContext().user.nuserlogin == kAdministrator; }

bool aufgabeLoeschen(db::DataSession& session, qint64 aufgabe) {
    // The right is checked here again, so a caller that forgot to disable its button still deletes
    // nothing.
    if (!aufgabenLoeschenErlaubt() || aufgabe <= 0)
        return false;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return false;
    try {
        // False also when no row was deleted, for example because the task is already gone; no
        // message is shown then.
        return session.deleteWhere(n(T::kTable), db::sqlText(u"{} = ?", T::auf_nid), {aufgabe}) > 0;
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Löschen"));
        return false;
    }
}

bool aufgabeOeffnen(SalesDocument& doc, qint64 aufgabe) {
    static const QString editor = QStringLiteral("aufgab");
    if (!nav::entryFormRegistered(editor)) {
        frame::nichtVerfuegbar("aufgab", QStringLiteral("Aufgaben nicht verfügbar"), frame::IconExclamation, QStringLiteral("Aktivitäten"));
        return false;
    }
    nav::EntryFormCall call;
    call.form = editor;
    call.modal = true;
    // The number of arguments tells the two calls apart: one id opens an existing task, seven
    // values describe a new one.
    if (aufgabe > 0) {
        call.args = {aufgabe};
    } else {
        db::Cursor& beleg = doc.auftrag();
        // Without a current document row the customer is passed as 0.
        const qint64 kunde = beleg.eof() ? 0 : beleg.value(n(A::auf_nadrid)).toInt();
        // A new task: folder, date, time and kind are left to the editor's own defaults.
        call.args = {0, 0, 0, 0, 0, kunde, doc.aufnid};
    }
    return nav::openEntryForm(call);
}

QString ersterAnhang(const QString& anhaenge) {
    // Cuts at the first CR or LF, whichever comes first: " a.pdf \r\nb.pdf" breaks at index 7 and
    // gives "a.pdf". A list that starts with a line break gives an empty name, even if files
    // follow. The 255 characters are counted before trimming, so leading blanks use them up.
    const qsizetype ende = anhaenge.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return anhaenge.left(ende < 0 ? anhaenge.size() : ende).left(kAnhangZeile).trimmed();
}

bool anhangAblegen(qint64 aufnid, const QString& anhaenge) {
    const QString datei = ersterAnhang(anhaenge);
    if (datei.isEmpty())
        return false;
    if (!QFileInfo(datei).isFile()) {
        frame::basemsgbox(QStringLiteral("Datei %1 nicht gefunden").arg(datei), frame::IconStop, QStringLiteral("Fehler"));
        return false;
    }
    QString fehler;
    // Owner kind 0: a sales document; the archive derives the document kind itself.
    if (ui::eloablage(aufnid, datei, 0, &fehler))
        return true;
    // A refusal that leaves no text in fehler is reported through the return value alone.
    if (!fehler.isEmpty())
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("ELO-Ablage"));
    return false;
}

}  // namespace mivo::sales
