/*
 * Keeps the sub-projects of a project and its other sales documents, which share one table: rows
 * of kind kProjekt that name the project in auf_nprojekt are sub-projects, rows of a lower kind
 * are documents. Both lists come from one query that differs in comparison and order. Creating a
 * sub-project saves the project, finds the next free letter, copies the project's record into a
 * second cursor and saves again. Deleting asks first and goes through the session with the same
 * conditions the list uses.
 */
#include "office/projects/ProjektUnterprojekte.h"

#include "frame/dialogs/MessageService.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektSpeichern.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <set>

namespace mivo::office::projects {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// art is an SQL comparison with its placeholder, such as "= ?", and kProjekt is bound to it as the
// second value. The select list and the fields of ProjektBeleg must keep the same order, because
// the columns are read by index.
std::vector<ProjektBeleg> liste(Projekt& p, const QString& art, const char* ordnung) {
    db::Database& database = p.database();
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} ", A::auf_nid, A::auf_cfaufnr, A::auf_cbetreff,
                                    A::auf_nrev, A::auf_deing, A::auf_nwert, A::kTable, A::auf_nprojekt, A::auf_nstatus) +
                        art + QStringLiteral(" AND ") + db::liveRows(database) + db::sqlText(u" ORDER BY {}", ordnung);
    db::Cursor& c = p.session().select(n(Projekt::kCurAuftrag), sql, {p.aufnid, kProjekt});
    std::vector<ProjektBeleg> r;
    for (int row = 0; row < c.rowCount(); ++row)
        r.push_back({c.value(row, 0).toInt(), c.value(row, 1).toString().trimmed(), c.value(row, 2).toString().trimmed(),
                     int(c.value(row, 3).toInt()), c.value(row, 4).toDate(), c.value(row, 5).toDecimal().toString(2)});
    c.first();
    return r;
}

// Numbers of every sub-project the project ever had, deleted ones included.
QStringList alleUnterprojektNummern(Projekt& p) {
    // Leaving out db::liveRows(), which liste() adds, is what brings the deleted rows in.
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", A::auf_cfaufnr, A::kTable, A::auf_nprojekt, A::auf_nstatus);
    QStringList r;
    p.database().read(sql, {p.aufnid, kProjekt}, [&](QSqlQuery& q) {
        while (q.next())
            r << q.value(0).toString();
    });
    return r;
}

}  // namespace

// "P100" with "P100-a" and "P100-C" taken gives "P100-d": the highest letter counts, the gap at b
// stays open. Without a match the result ends in "-a".
std::optional<QString> naechsteUnterprojektNummer(const QString& hauptnummer, const QStringList& vorhandene) {
    const QString stamm = hauptnummer.trimmed() + QLatin1Char('-');
    int hoechster = 0;  // 1 = 'a'
    for (const QString& v : vorhandene) {
        const QString t = v.trimmed();
        // Exactly one character may follow the stem, so "P100-ab" or the main number itself is
        // passed over.
        if (t.size() != stamm.size() + 1 || !t.startsWith(stamm, Qt::CaseInsensitive))
            continue;
        const QChar c = t.back().toLower();
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            hoechster = std::max(hoechster, c.unicode() - 'a' + 1);
    }
    // With "-z" taken hoechster is 26, and 'a' + 26 would already be '{'.
    if (hoechster >= kMaxUnterprojekte)
        return std::nullopt;
    return stamm + QChar(char16_t('a' + hoechster));
}

std::vector<ProjektBeleg> unterprojekte(Projekt& p) { return liste(p, QStringLiteral("= ?"), A::auf_cfaufnr); }

std::vector<ProjektBeleg> projektBelege(Projekt& p) { return liste(p, QStringLiteral("< ?"), A::auf_nid); }

std::optional<qint64> unterprojektAnlegen(Projekt& p, qint64 ordner) {
    // This save comes before the check of the folder, so the project is stored even when the call
    // then ends with the message about the category.
    if (!projektSpeichern(p))
        return std::nullopt;
    if (ordner <= 0) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::IconStop);
        return std::nullopt;
    }
    db::Cursor& a = p.auftrag();
    const std::optional<QString> nummer = naechsteUnterprojektNummer(a.value(n(A::auf_cfaufnr)).toString(), alleUnterprojektNummern(p));
    if (!nummer) {
        frame::basemsgbox(QStringLiteral("Max. Anzahl Unterprojekte überschritten"), frame::IconStop);
        return std::nullopt;
    }
    // Everything but what makes the project itself and what a sub-project starts empty with.
    static const std::set<QString> ohne = {n(A::auf_nid),    n(A::auf_ndach), n(A::auf_cfaufnr), n(A::auf_nstatus), n(A::auf_deing),
                                           n(A::auf_dadatum), n(A::auf_lber),  n(A::auf_mvort),   n(A::auf_mendt),   n(A::auf_cbetreff),
                                           n(A::auf_cdoc)};
    // The new row goes into a cursor of its own, so that a stays on the project's record while its
    // values are copied.
    db::Cursor& neu = p.cursor(Projekt::kAuftrag1);
    const qint64 id = neu.append();
    for (const db::FieldMeta& f : a.fields()) {
        // The field name is lowered for the lookup, so entries of ohne must be lower case to
        // match.
        if (ohne.count(f.name.toLower()) || f.name.startsWith(QLatin1String("row_")))
            continue;
        neu.setValue(f.name, a.value(f.name));
    }
    neu.setValue(n(A::auf_deing), QDate::currentDate());
    neu.setValue(n(A::auf_cfaufnr), *nummer);
    neu.setValue(n(A::auf_crnr), *nummer);
    neu.setValue(n(A::auf_nstatus), kProjekt);
    neu.setValue(n(A::auf_ndach), p.aufnid);
    // liste() and alleUnterprojektNummern() find the sub-project by this field.
    neu.setValue(n(A::auf_nprojekt), p.aufnid);
    neu.setValue(n(A::auf_drdate), a.value(n(A::auf_deing)).toDate());
    // The second save writes the new row; if it fails, the appended row is taken back.
    if (!projektSpeichern(p)) {
        neu.revert();
        return std::nullopt;
    }
    return id;
}

bool unterprojektLoeschen(Projekt& p, qint64 id) {
    if (id <= 0)
        return false;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return false;
    // The id alone is not enough: a document or a sub-project of another project matches no row,
    // and the result is false.
    const QString wo = db::sqlText(u"{} = ? AND {} = ? AND {} = ?", A::auf_nid, A::auf_nprojekt, A::auf_nstatus);
    return p.session().deleteWhere(n(A::kTable), wo, {id, p.aufnid, kProjekt}) > 0;
}

}  // namespace mivo::office::projects
