/*
 * Files test certificates in order folders and ties a certificate row to a purchase position. The
 * order numbers come from the text of the position's document, the files from the certificate's
 * own line-separated list. Linking and saving each run in one transaction that covers the
 * certificate, the marks on positions and the recheck of the document; an error rolls it back and
 * is shown as a message. Copying files lies outside these transactions.
 */
#include "purchase/positions/Pruefzeugnisse.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "purchase/Zeugnisstatus.h"
#include "schema/Fields.h"
#include "stock/RowWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace Z = F::zeugnis;
namespace B = F::bestelldetails;
namespace S = F::bestell;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Bestellposition {
    bool da = false;
    qint64 besid = 0;
    QString caufnr;
};

// The document is joined loosely: a position whose document is missing or deleted still counts as
// present, only with an empty order text.
Bestellposition positionLesen(db::Database& database, qint64 bdtid) {
    Bestellposition p;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT p.{}, s.{} FROM {} p LEFT JOIN {} s ON s.{} = p.{} AND s.\"row_deleted\" = %1 "
                                            u"WHERE p.{} = ? AND p.\"row_deleted\" = %1",
                                            B::bdt_nbesid, S::bes_caufnr, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, B::bdt_nid)
                                    .arg(database.falseLiteral()),
                                {bdtid});
    if (q.next())
        p = {true, q.value(0).toLongLong(), q.value(1).toString().trimmed()};
    return p;
}

// `zeugnisse_prüfen` on the stored document, written at once (inside the caller's transaction).
void belegNeuPruefen(db::DataSession& session, qint64 besid) {
    if (besid <= 0)
        return;
    // A separate alias keeps this short-lived cursor apart from a document cursor the session may
    // already have open.
    const QString alias = QStringLiteral("zeugnisbeleg");
    db::Cursor& bes = session.openTable(n(S::kTable), alias, db::OpenSpec::byKey(n(S::bes_nid), besid));
    if (bes.first()) {
        zeugnissePruefen(bes);
        const db::CommitResult r = session.commit(bes);
        if (!r) {
            // Closed before throwing, so the alias does not stay open in the session; the
            // exception then makes the caller roll back.
            session.close(alias);
            throw db::DbError(r.errorKind, r.error);
        }
    }
    session.close(alias);
}

}  // namespace

// Splits at commas and semicolons and drops blank parts: "A1; A2,,A3" gives A1, A2 and A3.
QStringList auftragsnummern(const QString& text) {
    QStringList out;
    for (const QString& teil : text.split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!teil.trimmed().isEmpty())
            out << teil.trimmed();
    return out;
}

QStringList zeugnisdateien(const QString& mdatei) {
    QStringList out;
    for (const QString& zeile : mdatei.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!zeile.trimmed().isEmpty())
            out << zeile.trimmed();
    return out;
}

// Copies every existing file into the folder of every order and returns the number of copies, so
// two orders with three files give up to 6. Files that do not exist are skipped here without a
// message.
int zeugnisAblegen(const QString& dokumentpfad, const QStringList& auftraege, const QStringList& dateien) {
    int kopiert = 0;
    for (const QString& auftrag : auftraege) {
        const QString ordner = QDir(QDir(dokumentpfad).filePath(auftrag)).filePath(QStringLiteral("Prüfzeugnisse"));
        bool angelegt = false;
        for (const QString& datei : dateien) {
            const QFileInfo quelle(datei);
            if (!quelle.isFile())
                continue;
            // If the folder cannot be created, only this order is given up; the loop goes on with
            // the next one.
            if (!angelegt && !QDir().mkpath(ordner))
                break;
            angelegt = true;
            const QString ziel = QDir(ordner).filePath(quelle.fileName());
            // When the file already lies in the target folder, source and target are the same, and
            // the removal below would delete the only copy.
            if (QFileInfo(ziel).absoluteFilePath() == quelle.absoluteFilePath())
                continue;
            // QFile::copy does not overwrite, so an older file of the same name has to go first.
            QFile::remove(ziel);
            if (QFile::copy(quelle.absoluteFilePath(), ziel))
                ++kopiert;
        }
        // The folder is created even if none of the files exists, so every order ends up with a
        // place for its certificates.
        if (!angelegt)
            QDir().mkpath(ordner);
    }
    return kopiert;
}

// Collects all missing files into one message instead of showing one for each; true means that
// something was reported.
bool fehlendeDateienMelden(const QStringList& dateien) {
    QStringList weg;
    for (const QString& datei : dateien)
        if (!QFileInfo(datei).isFile())
            weg << datei;
    if (weg.isEmpty())
        return false;
    frame::basemsgbox(QStringLiteral("Diese Dateien wurden nicht gefunden und werden nicht abgelegt:\n") + weg.join(QLatin1Char('\n')), frame::IconExclamation,
                      QStringLiteral("Prüfzeugnis"));
    return true;
}

// Checks and files one order at a time, splitting at commas only. The result counts orders, not
// copied files, so an order is counted even if no file could be copied.
int zeugnisInAuftragsordner(db::DataSession& session, const QString& dokumentpfad, const QString& auftraege, const QStringList& dateien) {
    namespace A = F::auftrag;
    db::Database& database = session.database();
    int abgelegt = 0;
    fehlendeDateienMelden(dateien);
    for (const QString& teil : auftraege.split(QLatin1Char(','))) {
        const QString nummer = teil.trimmed();
        if (nummer.isEmpty())
            continue;
        const int treffer = database
                                .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE TRIM({}) = ? AND \"row_deleted\" = %1", A::kTable, A::auf_cfaufnr)
                                            .arg(database.falseLiteral()),
                                        {nummer})
                                .toInt();
        if (treffer == 0) {
            frame::basemsgbox(QStringLiteral("Auftrag ") + nummer + QStringLiteral(" nicht gefunden, bitte prüfen Sie die Auftrags-Nr."), frame::IconStop,
                              QStringLiteral("Auftrag-Nr. prüfen"));
            // Stops at the first unknown number: with "A1, X, A2" and X unknown, A1 is filed, A2
            // is not tried and the result is 1.
            break;
        }
        zeugnisAblegen(dokumentpfad, {nummer}, dateien);
        ++abgelegt;
    }
    return abgelegt;
}

// Moves the certificate in a fixed order: release the old position and recheck its document, mark
// the new position, commit the certificate row, recheck the new document.
bool zeugnisVerknuepfen(db::DataSession& session, qint64 bdtid, bool alleErhalten) {
    db::Cursor* z = session.cursor(n(Z::kTable));
    if (!z || z->eof() || z->bof() || bdtid <= 0)
        return false;
    db::Database& database = session.database();
    const qint64 zeuid = z->id();
    // Old position and order text are kept, because the rollback restores the database but not the
    // values already set in the cursor.
    const qint64 alt = z->value(n(Z::zeu_nbdtid)).toInt();
    const db::Value altAuftrag = z->value(n(Z::zeu_cauftrag));
    database.begin(db::Database::TxMode::Immediate);
    try {
        const Bestellposition neu = positionLesen(database, bdtid);
        if (!neu.da)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Bestell-Position nicht gefunden"));
        if (alt != 0 && alt != bdtid) {
            const Bestellposition vorher = positionLesen(database, alt);
            if (!vorher.da)
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Bestell-Position nicht gefunden"));
            // The certificate itself still points to the old position in the database, so it is
            // left out of the count by its id.
            const int andere = database
                                   .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} <> ? AND \"row_deleted\" = %1", Z::kTable,
                                                       Z::zeu_nbdtid, Z::zeu_nid)
                                               .arg(database.falseLiteral()),
                                           {alt, zeuid})
                                   .toInt();
            // The old position loses its mark only if no other certificate refers to it.
            if (andere == 0)
                stock::updateRow(session, B::kTable, B::bdt_nid, alt, {{B::bdt_nzeugnis, db::Value(0)}});
            belegNeuPruefen(session, vorher.besid);
        }
        // The mark is 3 when the caller states that all certificates are there, otherwise 2.
        stock::updateRow(session, B::kTable, B::bdt_nid, bdtid, {{B::bdt_nzeugnis, db::Value(alleErhalten ? 3 : 2)}});
        z->locateById(zeuid);
        z->setValue(n(Z::zeu_nbdtid), db::Value(bdtid));
        z->setValue(n(Z::zeu_cauftrag), db::Value(neu.caufnr));
        // Only this row is committed; changes pending in other certificate rows stay as they are.
        const db::CommitResult r = session.commit(*z, db::CommitScope::CurrentRow);
        if (!r)
            throw db::DbError(r.errorKind, r.error);
        belegNeuPruefen(session, neu.besid);
        database.commit();
    } catch (const db::DbError& e) {
        database.rollback();
        // Puts the remembered values back, so that a later save does not store the link that
        // failed.
        if (z->locateById(zeuid)) {
            z->setValue(n(Z::zeu_nbdtid), db::Value(alt));
            z->setValue(n(Z::zeu_cauftrag), altAuftrag);
        }
        frame::basemsgbox(e.message(), frame::IconStop);
        return false;
    }
    z->locateById(zeuid);
    return true;
}

bool zeugnisSpeichern(db::DataSession& session, const QString& dokumentpfad) {
    db::Cursor* z = session.cursor(n(Z::kTable));
    if (!z || z->eof() || z->bof())
        return false;
    db::Database& database = session.database();
    const qint64 zeuid = z->id();
    const qint64 bdtid = z->value(n(Z::zeu_nbdtid)).toInt();
    const Bestellposition pos = bdtid != 0 ? positionLesen(database, bdtid) : Bestellposition{};
    // A certificate without a position is saved without filing anything. One whose position no
    // longer exists loses the reference, so no number pointing to nothing is stored.
    if (pos.da) {
        const QStringList dateien = zeugnisdateien(z->value(n(Z::zeu_mdatei)).toString());
        fehlendeDateienMelden(dateien);
        zeugnisAblegen(dokumentpfad, auftragsnummern(pos.caufnr), dateien);
    }
    else if (bdtid != 0)
        z->setValue(n(Z::zeu_nbdtid), db::Value(0));
    database.begin(db::Database::TxMode::Immediate);
    try {
        // Commits everything pending in the session, not just the certificate. If rows conflict,
        // the conflict text takes the place of the general error in the message.
        const db::CommitResult r = session.commitAll();
        if (!r)
            throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
        // Comes after the commit, so the recheck of the document runs on the certificate as just
        // saved, and before the end of the transaction, so both are kept or dropped together.
        if (pos.da)
            belegNeuPruefen(session, pos.besid);
        database.commit();
    } catch (const db::DbError& e) {
        database.rollback();
        frame::basemsgbox(e.message(), frame::IconStop);
        return false;
    }
    z->locateById(zeuid);
    return true;
}

}  // namespace mivo::purchase::positions
