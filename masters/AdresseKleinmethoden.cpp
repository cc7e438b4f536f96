/*
 * Small services of the address form: picking a communication value, filling and checking the
 * choice lists of the free fields, writing and listing journal entries, and marking the address as
 * changed. They work on the form's session and on AdresseFormStand, whose nadrid selects the rows
 * and whose lpersonal switches the source of the choice lists. Lists and restrictions are read
 * from the database on first request and then answered from the state. Journal entries are written
 * and listed through the same cursor, so the listing also sees rows not yet saved.
 */
#include "masters/AdresseKleinmethoden.h"

#include "frame/core/AppContext.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "masters/AdressSatz.h"
#include "masters/Freifelder.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace mivo::masters {

namespace AD = mivo::fields::adresse;
namespace KO = mivo::fields::kommunikation;
namespace KZ = mivo::fields::kdzusatz;
namespace K2 = mivo::fields::kdzusatz2;
namespace JO = mivo::fields::journal;
namespace PE = mivo::fields::person;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// Condition for rows not marked as deleted. Joins must pass the alias, since both tables have the
// column.
QString live(db::Database& db, const QString& alias = {}) {
    return (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("\"row_deleted\" = ") + db.falseLiteral();
}

// A text that begins with a line break gives an empty string, not its first filled line.
QString ersteZeile(const QString& text) {
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return text.split(umbruch).value(0).trimmed();
}

struct Auswahlzeile {
    QString mauswahl;
    bool lauswahl = false;
};

// The choice list of free field n: the first live kdzusatz2 row of the field that belongs to
// the address free fields (kd2_lfeld false; custom fields use negative numbers).
// The same for all nine free fields in one query: the first row of each field.
std::array<std::optional<Auswahlzeile>, kFreifelder> auswahlzeilen(db::Database& db) {
    // An entry left empty means that the field has no catalogue row, which checkauswahl treats
    // differently from a row with lauswahl false.
    std::array<std::optional<Auswahlzeile>, kFreifelder> zeilen;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} BETWEEN ? AND ? AND {} = %1 AND %2 ORDER BY {}",
                                      K2::kd2_nfeld, K2::kd2_mauswahl, K2::kd2_lauswahl, K2::kTable, K2::kd2_nfeld,
                                      K2::kd2_lfeld, K2::kd2_nid)
                              .arg(db.falseLiteral(), live(db)),
                          {1, kFreifelder});
    const db::Row row(q);
    while (q.next()) {
        const int feld = row.value(K2::kd2_nfeld).toInt();
        // Rows come in key order and the first one wins: with keys 7 and 12 both for field 3, key
        // 7 fills index 2 and key 12 is ignored.
        if (feld >= 1 && feld <= kFreifelder && !zeilen[std::size_t(feld - 1)])
            zeilen[std::size_t(feld - 1)] = Auswahlzeile{row.text(K2::kd2_mauswahl), row.value(K2::kd2_lauswahl).toBool()};
    }
    return zeilen;
}

// Uses the same filter and order as auswahlzeilen, so that list and restriction of a field come
// from the same row. Change both together.
std::optional<Auswahlzeile> auswahlzeile(db::Database& db, int feld) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = %1 AND %2 ORDER BY {}", K2::kd2_mauswahl,
                                      K2::kd2_lauswahl, K2::kTable, K2::kd2_nfeld, K2::kd2_lfeld, K2::kd2_nid)
                              .arg(db.falseLiteral(), live(db)),
                          {feld});
    const db::Row row(q);
    if (!q.next())
        return std::nullopt;
    return Auswahlzeile{row.text(K2::kd2_mauswahl), row.value(K2::kd2_lauswahl).toBool()};
}

db::Cursor& journalCursor(db::DataSession& session, const AdresseFormStand& stand) {
    return frame::use_table(session, n(JO::kTable), n(JO::kTable), n(JO::jou_nadrid), stand.nadrid);
}

QHash<qint64, QString> personenNamen(db::Database& db, const QSet<qint64>& ids) {
    QHash<qint64, QString> namen;
    // Without ids the query would end in "IN ()", which is not valid SQL in general.
    if (ids.isEmpty())
        return namen;
    QVariantList p;
    for (qint64 id : ids)
        p << id;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} IN (%1)", PE::per_nid, PE::per_cvorname,
                                      PE::per_cnachname, PE::per_cname, PE::kTable, PE::per_nid)
                              .arg(db::placeholders(ids.size())),
                          p);
    const db::Row row(q);
    while (q.next()) {
        const QString voll = vollerName(row.text(PE::per_cvorname), row.text(PE::per_cnachname));
        // per_cname stands in when first and last name give nothing. An id without a person row is
        // missing from the result, and callers then read an empty name.
        namen.insert(row.id(PE::per_nid), voll.isEmpty() ? row.text(PE::per_cname).trimmed() : voll);
    }
    return namen;
}

}  // namespace

// Returns the trimmed value of one communication row of kind nart, or an empty string if there is
// none. A single row is taken whatever its mark says. Of several, the first marked one in
// kom_nartlfd order wins, else the first: with numbers 1, 2, 3 and a mark on 2 the result is row
// 2, without any mark row 1.
QString tel(db::DataSession& session, const AdresseFormStand& stand, int nart) {
    db::Cursor& komm = frame::use_table(session, n(KO::kTable), n(KO::kTable), n(KO::kom_nadrid), stand.nadrid);
    const int adr = komm.fieldIndex(n(KO::kom_nadrid));
    const int art = komm.fieldIndex(n(KO::kom_nart));
    const int lfd = komm.fieldIndex(n(KO::kom_nartlfd));
    std::vector<int> zeilen;
    // Address, kind and deletion mark are tested on each row, so the result does not depend on the
    // cursor holding only matching rows.
    for (int r = 0; r < komm.rowCount(); ++r)
        if (!komm.rowAt(r).deleted && komm.value(r, adr).toInt() == stand.nadrid && komm.value(r, art).toInt() == nart)
            zeilen.push_back(r);
    if (zeilen.empty())
        return {};
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [&](int a, int b) { return komm.value(a, lfd).toInt() < komm.value(b, lfd).toInt(); });
    int gewaehlt = zeilen.front();
    if (zeilen.size() > 1) {
        const bool email = nart == int(KommArt::EMail);
        // E-mail rows carry their mark in a field of their own, read as a bool; for the other
        // kinds the mark counts only when it is exactly 1.
        const int marke = komm.fieldIndex(n(email ? KO::kom_lsemail : KO::kom_nstan));
        const auto it = std::find_if(zeilen.begin(), zeilen.end(), [&](int r) {
            return email ? komm.value(r, marke).toBool() : komm.value(r, marke).toInt() == 1;
        });
        if (it != zeilen.end())
            gewaehlt = *it;
    }
    return komm.value(gewaehlt, komm.fieldIndex(n(KO::kom_cwert))).toString().trimmed();
}

// The returned reference points into stand (or to a shared empty list for a field outside the
// range). It must not be used after stand is gone or its list has been reset.
const QStringList& combosource(db::DataSession& session, AdresseFormStand& stand, int feld) {
    static const QStringList keine;
    if (feld < 1 || feld > kFreifelder)
        return keine;
    std::optional<QStringList>& liste = stand.freifeldAuswahl[std::size_t(feld - 1)];
    if (liste)
        return *liste;
    db::Database& db = session.database();
    QStringList werte;
    // For employees the choices are the distinct values already stored in this field for employee
    // addresses; the catalogue row is not consulted.
    if (stand.lpersonal) {
        const QString spalte = db::Database::quote(freifeldName(feld));
        QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT z.%1 FROM {} z JOIN {} a ON a.{} = z.{} WHERE a.{} = %2 AND %3 AND %4",
                                          KZ::kTable, AD::kTable, AD::adr_nid, KZ::kdz_nadrid, AD::adr_lpersonal)
                                  .arg(spalte, db.trueLiteral(), live(db, QStringLiteral("z")), live(db, QStringLiteral("a"))),
                              {});
        while (q.next()) {
            const QString w = q.value(0).toString().trimmed();
            // DISTINCT compares the stored texts, so values that differ only in outer blanks
            // become equal after trimming and are dropped here.
            if (!werte.contains(w))
                werte << w;
        }
        // Ignores case first and uses it only to break ties, so that "ABC" and "abc" still have a
        // fixed order.
        std::sort(werte.begin(), werte.end(), [](const QString& a, const QString& b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
    } else {
        // The empty entry comes first even when the field has no catalogue row. A text of "Rot", a
        // blank line and " Blau " gives three entries: "", "Rot", "Blau".
        werte << QString();
        const std::optional<Auswahlzeile> z = auswahlzeile(db, feld);
        if (z && !z->mauswahl.trimmed().isEmpty()) {
            static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
            for (const QString& zeile : z->mauswahl.split(umbruch))
                if (!zeile.trimmed().isEmpty())
                    werte << zeile.trimmed().left(80);
        }
    }
    liste = werte;
    return *liste;
}

// True means that the field also accepts values outside its list. This holds for employees, for
// field numbers outside the range and for fields without a catalogue row.
bool checkauswahl(db::DataSession& session, AdresseFormStand& stand, int feld) {
    if (stand.lpersonal || feld < 1 || feld > kFreifelder)
        return true;
    // The form asks for all nine fields whenever it shows the address: the catalogue is read
    // once for all of them and kept until the choice lists are edited.
    if (!stand.freifeldNurAuswahl) {
        // Creates nine empty entries; only fields with a row are filled below, so "no list" stays
        // distinct from "not restricted".
        stand.freifeldNurAuswahl.emplace();
        const auto zeilen = auswahlzeilen(session.database());
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            if (zeilen[i])
                (*stand.freifeldNurAuswahl)[i] = zeilen[i]->lauswahl;
    }
    const std::optional<bool>& nurAuswahl = (*stand.freifeldNurAuswahl)[std::size_t(feld - 1)];
    if (!nurAuswahl)
        return true;
    // Called for its side effect: the list is in stand before the form needs it.
    combosource(session, stand, feld);
    return !*nurAuswahl;
}

namespace {
std::function<void(db::Cursor&)>& journalBegruendung() {
    static std::function<void(db::Cursor&)> d;
    return d;
}
// Reports only the dialog registered for the whole program, not a journal2 set on a single form.
const hooks::Declaration kJournalHooks("masters", {{"journalBegruendung", [] { return static_cast<bool>(journalBegruendung()); }}});
}  // namespace

void setJournalBegruendung(std::function<void(db::Cursor&)> dialog) { journalBegruendung() = std::move(dialog); }

// Adds a journal row of the given kind for the address and commits it at once. False means that
// the commit failed and its error has been shown.
bool journal(db::DataSession& session, AdresseFormStand& stand, int kind, const QString& text) {
    db::Cursor& j = journalCursor(session, stand);
    frame::neuer_datensatz(session, j.alias(), n(JO::jou_nid));
    j.setValue(n(JO::jou_nadrid), db::Value(stand.nadrid));
    j.setValue(n(JO::jou_nstatus), db::Value(kind));
    j.setValue(n(JO::jou_ddatum), db::Value(session.serverTime().date()));
    j.setValue(n(JO::jou_mbem), db::Value::memo(text));
    // The form's own dialog takes precedence over the registered one. Both operands are lvalues of
    // one type, so the reference binds without a copy.
    const std::function<void(db::Cursor&)>& begruendung = stand.journal2 ? stand.journal2 : journalBegruendung();
    // Must run before the commit, so that the reason is saved with the row. The dialog has to
    // leave the cursor on this row, because the commit takes the current row only.
    if (kind == 3 && begruendung)
        begruendung(j);
    // The user and the creation time are the commit's stamps of a real change.
    db::CommitOptions options;
    options.changedReally = true;
    options.userId = frame::appContext().user.nuserlogin;
    const db::CommitResult r = session.commit(j, db::CommitScope::CurrentRow, options);
    if (!r.ok)
        frame::basemsgbox(r.error, frame::IconStop);
    return r.ok;
}

// Lists the journal entries of one kind, newest first. Each entry is a line "time user >> first
// line of the text", then a "Begründung: " line if a reason is stored, then a blank line.
QString toolshow(db::DataSession& session, const AdresseFormStand& stand, int kind) {
    db::Cursor& j = journalCursor(session, stand);
    const int adr = j.fieldIndex(n(JO::jou_nadrid));
    const int status = j.fieldIndex(n(JO::jou_nstatus));
    const int erst = j.fieldIndex(n(JO::jou_derst));
    const int user = j.fieldIndex(n(JO::jou_nuser));
    const int key = j.fieldIndex(n(JO::jou_nid));
    std::vector<int> zeilen;
    QSet<qint64> nutzer;
    for (int r = 0; r < j.rowCount(); ++r)
        if (!j.rowAt(r).deleted && j.value(r, adr).toInt() == stand.nadrid && j.value(r, status).toInt() == kind) {
            zeilen.push_back(r);
            // Users are collected first, so that one query fetches all names instead of one per
            // entry.
            nutzer.insert(j.value(r, user).toInt());
        }
    // Unsaved rows are the newest; then by creation time, then by key.
    const auto neuer = [&](int a, int b) {
        // If just one of the two is unsaved, it goes first. Example for saved rows: key 5 at 9:00,
        // key 8 at 9:00 and key 3 at 10:00 come out as 3, 8, 5.
        const bool na = j.rowAt(a).appended, nb = j.rowAt(b).appended;
        if (na != nb)
            return na;
        const QDateTime ta = j.value(a, erst).toDateTime(), tb = j.value(b, erst).toDateTime();
        if (ta != tb)
            return ta > tb;
        return j.value(a, key).toInt() > j.value(b, key).toInt();
    };
    std::stable_sort(zeilen.begin(), zeilen.end(), neuer);
    const QHash<qint64, QString> namen = personenNamen(session.database(), nutzer);
    const QString format = frame::appContext().session.dateTimeFormat;
    QString out;
    for (int r : zeilen) {
        const QDateTime t = j.value(r, erst).toDateTime();
        // An invalid time or an unknown user leaves its place empty, but the separators stay.
        out += (t.isValid() ? t.toString(format) : QString()) + QLatin1Char(' ') + namen.value(j.value(r, user).toInt()) +
               QStringLiteral(" >> ") + ersteZeile(j.value(r, j.fieldIndex(n(JO::jou_mbem))).toString()) + QLatin1Char('\n');
        const QString grund = j.value(r, j.fieldIndex(n(JO::jou_mtext))).toString();
        if (!grund.trimmed().isEmpty())
            out += QStringLiteral("Begründung: ") + ersteZeile(grund) + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    return out;
}

// Can be called for every change: the flag is simply set again, and the caption gets its mark
// once, "Muster" becoming "Muster *" and then staying so.
void adresseGeaendert(AdresseFormStand& stand) {
    stand.address_changed = true;
    if (!stand.caption.endsWith(QLatin1Char('*')))
        stand.caption += QStringLiteral(" *");
}

}  // namespace mivo::masters
