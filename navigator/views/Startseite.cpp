/*
 * Collects the texts of a user's start page, merges them into an HTML template and handles the
 * links in it. startPageValues returns a map from placeholder names to texts, its lists made of
 * linkLine entries; startseite puts such a map into the template through mergeTemplate and returns
 * the path of the page. A link's target is written by linkTarget and read back by parseLink, and
 * runLink then opens the form or calls the handler. Writing and reading share the table kWords, so
 * a change there affects both.
 */
#include "navigator/views/Startseite.h"

#include "frame/nav/EntryForms.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/ListCaseParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <limits>

namespace mivo::navigator::views {

namespace F = mivo::fields;
namespace H = F::histuser;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace R = F::adresse;
namespace G = F::aufgaben;
namespace U = F::aufuser;

namespace {

// numbers is how many numbers stand in the brackets of the link; linkTarget writes that many and
// parseLink insists on it.
struct ActionWord {
    LinkAction action;
    const char* word;
    int numbers;
};
constexpr ActionWord kWords[] = {{LinkAction::Auftrag, "auftrag", 1},
                                 {LinkAction::Position, "position", 1},
                                 {LinkAction::Aufgabe, "aufgab", 1},
                                 {LinkAction::Kapadetails, "kapadetails", 1},
                                 {LinkAction::Kapadetails2, "kapadetails2", 2}};

const ActionWord& wordOf(LinkAction a) {
    for (const ActionWord& w : kWords)
        if (w.action == a)
            return w;
    // An action without a row in kWords would be written as "auftrag", so each new one needs a
    // row.
    return kWords[0];
}

constexpr int kDeliveryNote = 14;
constexpr int kRecentRecords = 20;
constexpr int kNextTasks = 10;

}  // namespace

QString linkTarget(const StartLink& link) {
    // Kapadetails2 with 5 and 7 ends in "kapadetails2(5,7)"; for an action with one number
    // link.second is ignored.
    const ActionWord& w = wordOf(link.action);
    QString numbers = QString::number(link.first);
    if (w.numbers == 2)
        numbers += u',' + QString::number(link.second);
    return QString::fromLatin1(kLinkScheme) + QString::fromLatin1(w.word) + u'(' + numbers + u')';
}

QString linkLine(const StartLink& link, const QString& text) {
    // The text is escaped because it comes from stored data and may contain < or &. Target and
    // text go into one arg call, so a %1 or %2 within the text is not filled in.
    return QStringLiteral("<a href=\"%1\">%2</a><br>").arg(linkTarget(link), text.toHtmlEscaped());
}

std::optional<StartLink> parseLink(const QString& target) {
    const QString scheme = QString::fromLatin1(kLinkScheme);
    if (!target.startsWith(scheme, Qt::CaseInsensitive))
        return std::nullopt;
    // Spaces are allowed before the word but not after it. Ten digits cannot overflow qint64; the
    // narrower range from 1 to 2147483647 is checked in number.
    static const QRegularExpression form(QStringLiteral("^ *([a-z0-9]+)\\(([0-9]{1,10})(?:,([0-9]{1,10}))?\\)$"));
    const QRegularExpressionMatch m = form.match(target.mid(scheme.size()));
    if (!m.hasMatch())
        return std::nullopt;
    auto number = [](const QString& text) -> std::optional<qint64> {
        const qint64 v = text.toLongLong();
        if (v < 1 || v > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return v;
    };
    for (const ActionWord& w : kWords) {
        // A wrong count of numbers is refused as well: "auftrag(5,7)" and "kapadetails2(5)" match
        // no row.
        if (m.captured(1) != QLatin1String(w.word) || m.hasCaptured(3) != (w.numbers == 2))
            continue;
        StartLink link{w.action, 0, 0};
        const auto first = number(m.captured(2));
        if (!first)
            return std::nullopt;
        link.first = *first;
        if (w.numbers == 2) {
            const auto second = number(m.captured(3));
            if (!second)
                return std::nullopt;
            link.second = *second;
        }
        return link;
    }
    return std::nullopt;
}

void runLink(const StartLink& link, const LinkHandlers& handlers) {
    switch (link.action) {
    case LinkAction::Auftrag:
        nav::openEntryForm({QStringLiteral("auftrag"), {link.first}});
        break;
    case LinkAction::Position:
        nav::openEntryForm({QStringLiteral("position"), {link.first}});
        break;
    case LinkAction::Aufgabe:
        nav::openEntryForm({QStringLiteral("aufgab"), {link.first}});
        break;
    case LinkAction::Kapadetails:
        // An unset handler makes the link do nothing.
        if (handlers.kapadetails)
            handlers.kapadetails(link.first);
        break;
    case LinkAction::Kapadetails2:
        if (handlers.kapadetails2)
            handlers.kapadetails2(link.first, link.second);
        break;
    }
}

// Names ending in _text hold lists of finished HTML links, the others headings and the date. A
// list without records is an empty string, but its name is still in the map.
QHash<QString, QString> startPageValues(db::Database& db, qint64 userId, const QDate& today, bool allTasks) {
    const QString live = db.falseLiteral();
    QHash<QString, QString> v;
    v.insert(QStringLiteral("termine"), QStringLiteral("Nächste Aufgaben/Termine"));
    v.insert(QStringLiteral("nachrichten"), QStringLiteral("Lieferscheine"));
    v.insert(QStringLiteral("aufgaben"), QStringLiteral("Zuletzt bearbeitet"));
    v.insert(QStringLiteral("datum"), QLocale(QLocale::German, QLocale::Germany).toString(today, QLocale::LongFormat));

    // The user's last changed records of a table, newest first, each record once.
    const QString recent = db::sqlText(u"SELECT {} AS \"rid\", MAX({}) AS \"last\" FROM {} WHERE {} = ? AND UPPER(TRIM({})) = ? "
                                       "GROUP BY {} ORDER BY MAX({}) DESC, {} DESC LIMIT %1",
                                       H::nid, H::dupdated, H::kTable, H::nuser, H::ctable, H::nid, H::dupdated, H::nid)
                               .arg(kRecentRecords);
    // recent carries two question marks of its own, for the user and the table name, so both
    // queries that embed it bind these two in that order. Its limit of 20 applies before the
    // joins: a deleted record, or one whose address is missing, leaves a shorter list and no older
    // record moves up.
    QString lastEdited;
    QSqlQuery orders = db.exec(db::sqlText(u"SELECT a.{}, a.{}, r.{} FROM (%1) x JOIN {} a ON a.{} = x.\"rid\" AND a.\"row_deleted\" = %2 "
                                           "JOIN {} r ON r.{} = a.{} AND r.\"row_deleted\" = %2 ORDER BY x.\"last\" DESC, x.\"rid\" DESC",
                                           A::auf_nid, A::auf_cfaufnr, R::adr_cmatch, A::kTable, A::auf_nid, R::kTable, R::adr_nid,
                                           A::auf_nadrid)
                                   .arg(recent, live),
                               {userId, QStringLiteral("AUFTRAG")});
    while (orders.next())
        lastEdited += linkLine({LinkAction::Auftrag, orders.value(0).toLongLong(), 0},
                               orders.value(1).toString().trimmed() + u' ' + orders.value(2).toString().trimmed());
    // Positions follow the orders in the same text; the two lists are not sorted into each other
    // by time.
    QSqlQuery positions = db.exec(
        db::sqlText(u"SELECT p.{}, a.{}, p.{}, r.{} FROM (%1) x JOIN {} p ON p.{} = x.\"rid\" AND p.\"row_deleted\" = %2 "
                    "JOIN {} a ON a.{} = p.{} AND a.\"row_deleted\" = %2 JOIN {} r ON r.{} = a.{} AND r.\"row_deleted\" = %2 "
                    "ORDER BY x.\"last\" DESC, x.\"rid\" DESC",
                    D::adt_nid, A::auf_cfaufnr, D::adt_npos, R::adr_cmatch, D::kTable, D::adt_nid, A::kTable, A::auf_nid,
                    D::adt_naufid, R::kTable, R::adr_nid, A::auf_nadrid)
            .arg(recent, live),
        {userId, QStringLiteral("AUFTRAGDETAIL")});
    while (positions.next())
        lastEdited += linkLine({LinkAction::Position, positions.value(0).toLongLong(), 0},
                               positions.value(1).toString().trimmed() + QStringLiteral(" Pos.") +
                                   positions.value(2).toString().trimmed() + u' ' + positions.value(3).toString().trimmed());
    v.insert(QStringLiteral("aufgaben_text"), lastEdited);

    // The user's next open tasks and appointments, his own or assigned to him.
    QString tasks;
    // The values must stand in the order of the question marks: owner, assigned user, then the
    // date, which is added only together with its condition.
    QVariantList taskParams{userId, userId};
    QString dated;
    if (!allTasks) {
        dated = db::sqlText(u" AND g.{} >= ?", G::auf_ddate);
        taskParams << today;
    }
    // EXISTS lists a task once even when several assignment rows name the user. The 10 entries are
    // the earliest by date and time; with allTasks that includes open ones from before today.
    QSqlQuery next = db.exec(
        db::sqlText(u"SELECT g.{}, g.{}, g.{}, g.{} FROM {} g WHERE g.\"row_deleted\" = %1 AND g.{} IN (0, 1, 2) AND g.{} = %1 "
                    "AND (g.{} = ? OR EXISTS (SELECT 1 FROM {} u WHERE u.{} = g.{} AND u.{} = ? AND u.\"row_deleted\" = %1))%2 "
                    "ORDER BY g.{}, g.{}, g.{} LIMIT %3",
                    G::auf_nid, G::auf_ddate, G::auf_ctime, G::auf_cbetreff, G::kTable, G::auf_ntyp, G::auf_lerledigt,
                    G::auf_nuser, U::kTable, U::afu_naufid, G::auf_nid, U::afu_nperid, G::auf_ddate, G::auf_ctime, G::auf_nid)
            .arg(live, dated)
            .arg(kNextTasks),
        taskParams);
    while (next.next())
        tasks += linkLine({LinkAction::Aufgabe, next.value(0).toLongLong(), 0},
                          lists::readMoment(next.value(1)).date().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                              next.value(2).toString().trimmed() + u' ' + next.value(3).toString().trimmed());
    v.insert(QStringLiteral("termine_text"), tasks);

    // Delivery notes not yet invoiced that have a position.
    QString notes;
    // The left join keeps a note whose address is missing; its line then shows only the number.
    // EXISTS gives one line per note, however many positions it has.
    QSqlQuery open = db.exec(
        db::sqlText(u"SELECT a.{}, a.{}, r.{} FROM {} a LEFT JOIN {} r ON r.{} = a.{} AND r.\"row_deleted\" = %1 "
                    "WHERE a.\"row_deleted\" = %1 AND a.{} = ? AND a.{} = %1 "
                    "AND EXISTS (SELECT 1 FROM {} p WHERE p.{} = a.{} AND p.\"row_deleted\" = %1) ORDER BY a.{}, a.{}",
                    A::auf_nid, A::auf_cfaufnr, R::adr_cmatch, A::kTable, R::kTable, R::adr_nid, A::auf_nadrid, A::auf_nstatus,
                    A::auf_lber, D::kTable, D::adt_naufid, A::auf_nid, A::auf_cfaufnr, A::auf_nid)
            .arg(live),
        {kDeliveryNote});
    while (open.next())
        notes += linkLine({LinkAction::Auftrag, open.value(0).toLongLong(), 0},
                          open.value(1).toString().trimmed() + u' ' + open.value(2).toString().trimmed());
    v.insert(QStringLiteral("nachrichten_text"), notes);
    return v;
}

QString mergeTemplate(const QString& text, const QHash<QString, QString>& values) {
    static const QRegularExpression placeholder(QStringLiteral("<<([^<>]*)>>"));
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    // The matches run over the template alone, so a "<<name>>" inside a value is not replaced. The
    // text between matches is copied unchanged, and a name without a value becomes empty. With
    // datum = "1", "am << datum >>!" turns into "am 1!".
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += values.value(m.captured(1).trimmed());
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// Returns the path to show; none when the template is no file or cannot be read, or when the
// temporary folder or the page cannot be created.
std::optional<QString> startseite(const QString& cdatei, bool single, bool append, const QHash<QString, QString>& values,
                                  const QString& tempFolder) {
    const QFileInfo source(cdatei);
    if (cdatei.trimmed().isEmpty() || !source.isFile())
        return std::nullopt;
    if (!cdatei.contains(u'/') && !cdatei.contains(u'\\'))
        return cdatei;  // no folder part: shown as it stands
    QFile in(source.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly) || tempFolder.isEmpty() || !QDir().mkpath(tempFolder))
        return std::nullopt;
    const QString text = QString::fromUtf8(in.readAll());
    in.close();
    const QDir temp(tempFolder);
    if (!single) {
        // Pictures and style files beside the template are found beside the page.
        for (const QFileInfo& f : source.absoluteDir().entryInfoList(QDir::Files)) {
            const QString to = temp.filePath(f.fileName());
            // QFile::copy does not overwrite, so an older copy is removed first. A file that
            // cannot be copied does not stop the page.
            QFile::remove(to);
            QFile::copy(f.absoluteFilePath(), to);
        }
    }
    const QString page = temp.filePath(source.fileName());
    QFile out(page);
    // With append the merged text goes behind what the page file already holds; otherwise it
    // replaces it.
    if (!out.open(append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    out.write(mergeTemplate(text, values).toUtf8());
    return page;
}

}  // namespace mivo::navigator::views
