/*
 * Builds the list of targets an outside-work line can point to, and answers two smaller questions
 * about article kinds. fremdleistungsZiele works on the page's line buffer so that unsaved edits
 * count, and goes to the database for the cost type, for component names and for the owner's name.
 * The laser part test and the folder type mapping stand on their own.
 */
#include "articles/bom/Fremdleistungen.h"

#include "articles/ArtikelArt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
namespace grp = mivo::fields::stugrp;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Gives 0 for a line without a cost type and for a cost type that is missing or deleted; neither
// equals kArtFremdleistung, so the box hides.
int kostenartArt(db::Database& db, qint64 grpid) {
    if (grpid == 0)
        return 0;
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", grp::grp_nart, grp::kTable,
                                 grp::grp_nid)
                         .arg(db.falseLiteral()),
                     {grpid})
        .toInt();
}

// Fetches the short names of the components on the owner's stored lines with one query, instead of
// one query per line. The single arg() call fills both places marked %1.
QHash<qint64, QString> kurznamen(db::Database& db, qint64 owner) {
    QHash<qint64, QString> namen;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1) "
                                      u"AND \"row_deleted\" = %1",
                                      art::art_nid, art::art_ckbez, art::kTable, art::art_nid, stu::stu_nuartid, stu::kTable,
                                      stu::stu_nartid)
                              .arg(db.falseLiteral()),
                          {owner});
    while (q.next())
        namen.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    return namen;
}

}  // namespace

std::optional<std::vector<FremdleistungsZiel>> fremdleistungsZiele(db::DataSession& session, qint64 owner, qint64 stuid,
                                                                   const Seitenpuffer& puffer) {
    db::Database& db = session.database();
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l)
        return std::nullopt;
    const int idFeld = l->fieldIndex(n(stu::stu_nid)), eigner = l->fieldIndex(n(stu::stu_nartid)),
              gruppe = l->fieldIndex(n(stu::stu_ngrpid)), text = l->fieldIndex(n(stu::stu_cartbez)),
              komp = l->fieldIndex(n(stu::stu_nuartid));
    qint64 eigeneGruppe = 0;
    bool gefunden = false;
    // Rows deleted in the buffer are passed over, and the search ends at the first match.
    for (int r = 0; r < l->rowCount() && !gefunden; ++r)
        if (!l->rowAt(r).deleted && l->value(r, idFeld).toInt() == stuid) {
            eigeneGruppe = l->value(r, gruppe).toInt();
            gefunden = true;
        }
    // The line may not be in the buffer, so its stored cost type is used. If it is not stored
    // either, the result is 0 and the function returns nullopt below.
    if (!gefunden)
        eigeneGruppe = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", stu::stu_ngrpid, stu::kTable, stu::stu_nid), {stuid})
                           .toLongLong();
    if (kostenartArt(db, eigeneGruppe) != kArtFremdleistung)
        return std::nullopt;

    const QHash<qint64, QString> namen = kurznamen(db, owner);
    std::vector<FremdleistungsZiel> ziele;
    for (int r = 0; r < l->rowCount(); ++r) {
        // Leaves out lines of other articles, the line itself and lines of its own cost type, so
        // one outside-work line cannot become the target of another with the same type.
        if (l->rowAt(r).deleted || l->value(r, eigner).toInt() != owner || l->value(r, idFeld).toInt() == stuid ||
            l->value(r, gruppe).toInt() == eigeneGruppe)
            continue;
        QString name = l->value(r, text).toString().trimmed();
        // The line's own text comes first and the component's short name stands in for a blank
        // one. A line with neither is not offered.
        if (name.isEmpty())
            name = namen.value(l->value(r, komp).toInt());
        if (!name.isEmpty())
            ziele.push_back({name, l->value(r, idFeld).toInt()});
    }
    const QString eignerName = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", art::art_ckbez, art::kTable, art::art_nid),
                                         {owner})
                                   .toString()
                                   .trimmed();
    if (!eignerName.isEmpty())
        ziele.push_back({eignerName, -owner});
    // Added without a condition, so a returned list has at least this entry and the user can clear
    // the target.
    ziele.push_back({QString(), 0});
    return ziele;
}

bool laserteilMoeglich(db::DataSession& session, qint64 komponente) {
    if (komponente == 0)
        return true;
    const int k = artikelArt(session, komponente);
    // A component that no longer exists counts as none.
    const bool vorhanden = session.database().scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                                                 art::kTable, art::art_nid)
                                                         .arg(session.database().falseLiteral()),
                                                     {komponente})
                               .isValid();
    // The kind counts only when the article row exists and is not deleted, so whatever artikelArt
    // gave for a missing article has no effect.
    return !vorhanden || k == kArtLaserkalkulation || k == kArtLaserteil;
}

// Type 2 has no case of its own and shares the default with unknown codes, so a result of 0 does
// not prove that the code was known.
int artikelartNachOrdnertyp(int typ) {
    switch (typ) {
    case 62:
        return 1;
    case 63:
        return 2;
    case 64:
        return 5;
    default:
        return 0;
    }
}

}  // namespace mivo::articles::bom
