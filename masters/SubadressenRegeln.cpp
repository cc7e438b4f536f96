/*
 * Reads, sorts, links and unlinks the contacts and branches of an address, which are themselves
 * rows of the address table. The two kinds differ in the linking column: adr_nadrid points a
 * contact to its main address, adr_nzentrale a branch to its head office, and 0 means unlinked.
 * Reading runs one of two queries and then sorts the rows in memory by the state that anwenden
 * keeps. The two writing functions put their questions before the write, report a failed write
 * themselves and answer with an enum value.
 */
#include "masters/SubadressenRegeln.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::masters {

namespace F = mivo::fields;
namespace A = mivo::fields::adresse;
namespace K = mivo::fields::kommunikation;

// Clicks toggle: from an empty norder the first click on column 1 gives ASC, the second DESC, the
// third ASC again. A click on a different column starts at ASC.
void SubadressenSortierung::anwenden(int spalte, bool lNoChanges) {
    if (lNoChanges) {
        // The direction stays as it was (empty reads as ascending), so that the first click
        // on the column after opening sorts ascending.
        if (norderfield <= 0)
            norderfield = 1;
        return;
    }
    if (spalte <= 0)
        spalte = 1;
    // Compares with the previous norderfield, so it has to run before that field is overwritten;
    // in the reverse order a click on a new column would look like a repeated one.
    norder = spalte == norderfield && norder == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    norderfield = spalte;
}

QString keineSubadressen(bool filialen) {
    return filialen ? QStringLiteral("Keine Filialen") : QStringLiteral("Keine Ansprechpartner");
}

namespace {

// A branch's first standard phone number.
constexpr const char kTelefon[] = "telefon";

// Neither this query nor the one in filialen has an ORDER BY; the order comes from
// subadressenLesen.
std::vector<SubadressZeile> ansprechpartner(db::Database& db, qint64 nadrid) {
    std::vector<SubadressZeile> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ?",
                                      A::adr_canrede, A::adr_ctitel, A::adr_cmatch, A::adr_ctel1, A::adr_cposition,
                                      A::adr_nid, A::kTable, A::adr_nadrid),
                          {nadrid, false});
    const db::Row row(q);
    while (q.next()) {
        // Missing parts still leave their separators: without salutation and title, the search
        // term Meier gets two leading blanks. The text is then padded or cut to exactly 80
        // characters.
        const QString text = row.text(A::adr_canrede).trimmed() + QLatin1Char(' ') + row.text(A::adr_ctitel).trimmed() +
                             QLatin1Char(' ') + row.text(A::adr_cmatch);
        out.push_back({text.leftJustified(80, QLatin1Char(' '), true), row.text(A::adr_ctel1), row.text(A::adr_cposition),
                       row.id(A::adr_nid)});
    }
    return out;
}

// The subselect keeps one row per branch even if several numbers qualify: MIN takes the smallest
// as text, and COALESCE turns none into an empty text. The values are bound in the order of the
// question marks, so the subselect's false comes before nadrid.
std::vector<SubadressZeile> filialen(db::Database& db, qint64 nadrid) {
    std::vector<SubadressZeile> out;
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT a.{}, COALESCE((SELECT MIN(k.{}) FROM {} k WHERE k.{} = a.{} AND k.{} = 1 AND k.{} = 1 "
                    u"AND k.\"row_deleted\" = ?), '') AS {}, a.{} FROM {} a WHERE a.{} = ? AND a.\"row_deleted\" = ?",
                    A::adr_cmatch, K::kom_cwert, K::kTable, K::kom_nadrid, A::adr_nid, K::kom_nart, K::kom_nstan, kTelefon,
                    A::adr_nid, A::kTable, A::adr_nzentrale),
        {false, nadrid, false});
    const db::Row row(q);
    while (q.next())
        out.push_back({row.text(A::adr_cmatch), row.text(kTelefon), {}, row.id(A::adr_nid)});
    return out;
}

}  // namespace

std::vector<SubadressZeile> subadressenLesen(db::Database& db, qint64 nadrid, bool filialenListe,
                                             const SubadressenSortierung& sortierung) {
    std::vector<SubadressZeile> rows = filialenListe ? filialen(db, nadrid) : ansprechpartner(db, nadrid);
    const int spalte = sortierung.norderfield <= 0 ? 1 : sortierung.norderfield;
    // Trimming removes the padding and the leading blanks of a contact without salutation and
    // title, so that one sorts by its search term. An unknown column number sorts by the text.
    const auto key = [&](const SubadressZeile& z) -> QString {
        switch (spalte) {
        case 2: return z.telefon.trimmed();
        case 3: return filialenListe ? QString() : z.position.trimmed();
        default: return z.text.trimmed();
        }
    };
    const bool desc = sortierung.absteigend();
    // Equal keys fall back to the id, so the order does not depend on how the database returned
    // the rows: ids 7 and 9 with the same text come as 7, 9 ascending and 9, 7 descending. Column
    // 3 of the branches has no text to compare and goes by id alone.
    std::stable_sort(rows.begin(), rows.end(), [&](const SubadressZeile& a, const SubadressZeile& b) {
        if (filialenListe && spalte == 3)
            return desc ? b.id < a.id : a.id < b.id;
        const int c = QString::compare(key(a), key(b), Qt::CaseInsensitive);
        if (c == 0)
            return desc ? b.id < a.id : a.id < b.id;
        return desc ? c > 0 : c < 0;
    });
    return rows;
}

Zuordnung subadresseZuordnen(db::DataSession& session, qint64 nadrid, qint64 gewaehlt, bool filiale,
                             const QString& firma) {
    if (gewaehlt == nadrid && gewaehlt > 0) {
        frame::basemsgbox(filiale ? QStringLiteral("Sie können nicht einer Adresse sich selbst als Filiale zuweisen")
                                  : QStringLiteral("Sie können nicht einer Adresse sich selbst als Ansprechpartner zuweisen"));
        // Clearing the choice leads into the next check, so an address picked for itself brings
        // two messages and ends as KeineWahl.
        gewaehlt = 0;
    }
    if (gewaehlt <= 0) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Adresse gewählt"), frame::IconExclamation);
        return Zuordnung::KeineWahl;
    }
    const char* bezug = filiale ? A::adr_nzentrale : A::adr_nadrid;
    // This read stands outside the try block below; an exception from it goes on to the caller.
    QSqlQuery q = session.database().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ?", bezug,
                                                      A::kTable, A::adr_nid),
                                          {gewaehlt, false});
    if (!q.next()) {
        frame::basemsgbox(QStringLiteral("interner fehler"), frame::IconStop);
        return Zuordnung::NichtGefunden;
    }
    // A NULL link reads as 0. With nadrid 12, a stored 0 or 12 goes on without a question, while
    // 30 asks first. A stored 12 is written again all the same, which brings the firm name up to
    // date.
    const qint64 bisher = q.value(0).toLongLong();
    if (bisher != 0 && bisher != nadrid) {
        const QString erste = filiale ? QStringLiteral("Adresse ist bereits einer anderen Zentrale zugeordnet!")
                                      : QStringLiteral("Adresse ist bereits einer anderen Hauptadresse zugeordnet!");
        if (frame::basemsgbox(erste + QLatin1Char('\n') + QStringLiteral("Möchten Sie dies überschreiben ?"),
                              frame::ButtonsYesNo | frame::IconQuestion) != frame::ResultYes)
            return Zuordnung::Abgelehnt;
    }
    try {
        session.updateWhere(QString::fromUtf8(A::kTable),
                            {{QString::fromUtf8(bezug), nadrid}, {QString::fromUtf8(A::adr_cfirma), firma}},
                            db::sqlText(u"{} = ?", A::adr_nid), {gewaehlt});
    } catch (...) {
        frame::reportError(QStringLiteral("Die Adresse konnte nicht zugeordnet werden."), std::current_exception(),
                           QStringLiteral("subadressen"));
        // The caller gets the same value as for a missing row; the user has already been shown the
        // error.
        return Zuordnung::NichtGefunden;
    }
    return Zuordnung::Zugeordnet;
}

// A yes to the first question deletes and skips the second; a no leads on to the second. Two
// refusals, an id of 0 or less and an exception all end as Belassen.
Entfernung subadresseEntfernen(db::DataSession& session, qint64 id, bool filiale, int* geloescht) {
    if (geloescht)
        *geloescht = 0;
    if (id <= 0)
        return Entfernung::Belassen;
    const QString wen = filiale ? QStringLiteral("diese Filiale") : QStringLiteral("diesen Ansprechpartner");
    const QString table = QString::fromUtf8(A::kTable);
    const QString where = db::sqlText(u"{} = ?", A::adr_nid);
    try {
        if (frame::basemsgbox(QStringLiteral("Möchten Sie %1 wirklich vollständig löschen").arg(wen),
                              frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) == frame::ResultYes) {
            const int n = session.deleteWhere(table, where, {id});
            if (geloescht)
                *geloescht = n;
            // The result does not depend on the count, which reaches the caller through geloescht
            // alone.
            return Entfernung::Geloescht;
        }
        if (frame::basemsgbox(QStringLiteral("Möchten Sie %1 nur aus der Liste entfernen").arg(wen),
                              frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Entfernen")) == frame::ResultYes) {
            // Writes the 0 that subadresseZuordnen takes as free, so the address can be linked
            // elsewhere without the overwrite question. Its firm name stays as it was.
            session.updateWhere(table, {{QString::fromUtf8(filiale ? A::adr_nzentrale : A::adr_nadrid), qint64(0)}}, where,
                                {id});
            return Entfernung::Geloest;
        }
    } catch (...) {
        frame::reportError(QStringLiteral("Die Adresse konnte nicht entfernt werden."), std::current_exception(),
                           QStringLiteral("subadressen"));
    }
    return Entfernung::Belassen;
}

}  // namespace mivo::masters
