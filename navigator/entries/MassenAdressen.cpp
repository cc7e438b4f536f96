/*
 * Fills in missing IBANs for bank connections and rebuilds the postal block and salutation of
 * marked addresses. Both runs open a session with the standard hooks, do their writes in one
 * transaction and set their count only after the commit, so an exception part way yields 0 for the
 * whole run. The IBAN run passes each account through iban(), asks bic() when the BIC is blank and
 * remembers what it filled; that list becomes the workbook once the database work is committed.
 */
#include "navigator/entries/Massen.h"

#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "masters/Postanschrift.h"
#include "platform/office/Arbeitsmappe.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "schema/Fields.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>

namespace mivo::navigator::entries {

namespace R = mivo::fields::adresse;
namespace B = mivo::fields::bankvbg;
namespace S = mivo::fields::anschrift;

namespace {

const QString kMivo = QStringLiteral("mivo");
// Field and table constants are UTF-8 char pointers, while the session takes its names as QString.
QString n(const char* f) { return QString::fromUtf8(f); }
// Begins with AND and names the column without an alias, so it fits only behind the WHERE
// condition of a single-table query. The join in ibanBerechnen spells out its own conditions for b
// and a.
QString lebt(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(); }

// The bank-code directory's BIC of a bank code; empty when the directory is not installed.
QString bic(db::Database& db, qint64 blz) {
    // Catalog, table and both columns are checked first, because a query on a missing one would
    // fail in the middle of the caller's transaction.
    const db::Catalog* c = db.catalog();
    const db::TableMeta* t = c ? c->table(QStringLiteral("blz")) : nullptr;
    if (!t || !t->field(QStringLiteral("blz_blz")) || !t->field(QStringLiteral("blz_bic")))
        return {};
    // LIKE only narrows the rows, since the stored code is text and may carry leading zeros. For
    // 1234 it brings "00001234" but also "55551234"; the numeric comparison in the loop drops the
    // second.
    QSqlQuery q = db.exec(QStringLiteral("SELECT \"blz_blz\", \"blz_bic\" FROM \"blz\" WHERE TRIM(\"blz_blz\") LIKE ?"),
                          {QStringLiteral("%") + QString::number(blz)});
    while (q.next())
        if (q.value(0).toString().trimmed().toLongLong() == blz)
            return q.value(1).toString().trimmed();
    return {};
}

}  // namespace

QString iban(const QString& konto, qint64 blz) {
    const QString k = konto.trimmed();
    static const QRegularExpression ziffern(QStringLiteral("^\\d{1,10}$"));
    // The padding below lengthens short values but does not cut long ones, so these limits are
    // what keep the result at 8 plus 10 digits. An account with inner blanks or a slash fails here
    // too.
    if (!ziffern.match(k).hasMatch() || blz <= 0 || blz > 99999999)
        return {};
    // Bank code 37040044 and account 532013000 give "370400440532013000".
    const QString bban = QStringLiteral("%1").arg(blz, 8, 10, QLatin1Char('0')) + k.rightJustified(10, QLatin1Char('0'));
    // The number has 24 digits and fits no built-in integer, so the remainder is carried along
    // digit by digit. It stays at 96 or less, which keeps the intermediate value at 969 or less.
    int rest = 0;
    for (const QChar c : bban + QStringLiteral("131400"))  // "DE" as 13 14, check digits 00
        rest = (rest * 10 + c.digitValue()) % 97;
    // The example above leaves the remainder 9, so the check digits are 98 - 9 = 89. The result
    // ranges from 2 to 98 and is padded, a remainder of 96 giving "02".
    return QStringLiteral("DE%1").arg(98 - rest, 2, 10, QLatin1Char('0')) + bban;
}

IbanErgebnis ibanBerechnen(const Massenlauf& lauf, const std::vector<qint64>& ids, const QString& ordner) {
    IbanErgebnis out;
    if (ids.empty()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen die Adressen aus, bei denen die Iban berechnet werden soll!"), frame::IconExclamation,
                          kMivo);
        return out;
    }
    struct Gefuellt {
        qint64 adresse;
        QString name, iban;
    };
    // Collected inside the transaction but used only after the commit, both for the count and for
    // the workbook.
    std::vector<Gefuellt> liste;
    db::DataSession session(lauf.db);
    frame::attachStandardHooks(session, lauf.benutzer);
    try {
        db::Transaction tx(lauf.db, db::Database::TxMode::Immediate);
        for (std::size_t k = 0; k < ids.size(); ++k) {
            lauf.zeigen(QStringLiteral("Datensatz %1 von %2 wird geprüft...").arg(k + 1).arg(ids.size()));
            // The join also drops bank connections whose address is deleted, and brings the
            // address's match text for the list.
            QSqlQuery q = lauf.db.exec(
                db::sqlText(u"SELECT b.{}, b.{}, b.{}, b.{}, b.{}, a.{} FROM {} b JOIN {} a ON a.{} = b.{} WHERE b.{} = ?", B::ban_nid,
                            B::ban_ckonto, B::ban_nblz, B::ban_ciban, B::ban_cbic, R::adr_cmatch, B::kTable, R::kTable, R::adr_nid,
                            B::ban_nadrid, B::ban_nadrid) +
                    QStringLiteral(" AND b.\"row_deleted\" = %1 AND a.\"row_deleted\" = %1").arg(lauf.db.falseLiteral()),
                {ids[k]});
            while (q.next()) {
                const qint64 blz = q.value(2).toLongLong();
                // An IBAN already entered is left as it is, so a repeated run touches only
                // connections that are still blank.
                if (!q.value(3).toString().trimmed().isEmpty() || q.value(1).toString().trimmed().isEmpty() || blz == 0)
                    continue;
                const QString neu = iban(q.value(1).toString(), blz);
                if (neu.isEmpty())
                    continue;  // an account that is no number gets no made-up IBAN
                // The BIC joins the same update only when the field is blank and the directory
                // knows the bank code; a BIC typed by hand survives.
                QVariantMap werte{{n(B::ban_ciban), neu}};
                if (q.value(4).toString().trimmed().isEmpty())
                    if (const QString b = bic(lauf.db, blz); !b.isEmpty())
                        werte.insert(n(B::ban_cbic), b);
                session.updateWhere(n(B::kTable), werte, db::sqlText(u"{} = ?", B::ban_nid), {q.value(0)});
                liste.push_back({ids[k], q.value(5).toString().trimmed(), neu});
            }
        }
        tx.commit();
    } catch (const std::exception& e) {
        lauf.zeigen({});
        frame::basemsgbox(QStringLiteral("Es wurde keine Iban gespeichert: %1").arg(frame::userErrorMessage(e)), frame::IconStop, kMivo);
        // The count in `out` is still 0 here, even if `liste` already holds entries, because none
        // of them was committed.
        return out;
    }
    lauf.zeigen({});
    out.gefuellt = int(liste.size());
    if (!liste.empty()) {
        officefile::Arbeitsmappe mappe;
        mappe.text(0, 0, QStringLiteral("id"), officefile::Arbeitsmappe::Stil::Fett);
        mappe.text(0, 1, QStringLiteral("name"), officefile::Arbeitsmappe::Stil::Fett);
        mappe.text(0, 2, QStringLiteral("iban"), officefile::Arbeitsmappe::Stil::Fett);
        for (std::size_t i = 0; i < liste.size(); ++i) {
            // Row 0 holds the headings, so entry i goes to row i + 1.
            mappe.zahl(int(i) + 1, 0, double(liste[i].adresse));
            mappe.text(int(i) + 1, 1, liste[i].name);
            mappe.text(int(i) + 1, 2, liste[i].iban);
        }
        // Milliseconds since midnight stay below 86400000, so eight digits hold them: 09:15:30.250
        // becomes "33330250" and one minute past midnight "00060000".
        const QString nummer = QStringLiteral("%1").arg(QTime::currentTime().msecsSinceStartOfDay() % 100000000, 8, 10, QLatin1Char('0'));
        const QString datei = QDir(ordner).filePath(QStringLiteral("Ibanberechnung%1.xlsx").arg(nummer));
        QString fehler;
        // The IBANs are already committed at this point. A failed write costs only the list: the
        // count stands and `datei` remains empty.
        if (mappe.schreiben(datei, fehler))
            out.datei = datei;
        else
            frame::basemsgbox(QStringLiteral("Die Liste der berechneten Iban wurde nicht geschrieben: %1").arg(fehler), frame::IconExclamation, kMivo);
    }
    frame::basemsgbox(QStringLiteral("Die Iban wurde für %1 Bankverbindung%2 berechnet!").arg(out.gefuellt).arg(out.gefuellt == 1 ? QString() : QStringLiteral("en")),
                      frame::IconInformation, kMivo);
    return out;
}

int anschriftenGenerieren(const Massenlauf& lauf, const std::vector<qint64>& ids) {
    if (ids.empty()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie die Adressen aus, bei denen die Anschrift neu generiert werden soll!"),
                          frame::IconExclamation, kMivo);
        return 0;
    }
    const auto wort = [](std::size_t zahl) { return zahl == 1 ? QStringLiteral("Adresse") : QStringLiteral("Adressen"); };
    if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich die Anschrift von %1 %2 neu generieren lassen?").arg(ids.size()).arg(wort(ids.size())),
                          frame::ButtonsYesNo | frame::IconQuestion, kMivo) != frame::ResultYes)
        return 0;
    db::DataSession session(lauf.db);
    frame::attachStandardHooks(session, lauf.benutzer);
    int erzeugt = 0;
    try {
        db::Transaction tx(lauf.db, db::Database::TxMode::Immediate);
        for (std::size_t k = 0; k < ids.size(); ++k) {
            const qint64 id = ids[k];
            // Looked up inside the transaction just before generating, so an address deleted since
            // it was marked is passed over instead of getting a new block.
            if (!lauf.db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::adr_nid, R::kTable, R::adr_nid) + lebt(lauf.db), {id}).isValid())
                continue;
            lauf.zeigen(QStringLiteral("Anschrift %1 von %2 wird generiert...").arg(k + 1).arg(ids.size()));
            QString block, anrede;
            masters::postanschrift(session, block, anrede, id);
            const QVariantMap werte{{n(S::ans_mans), block}, {n(S::ans_cbranrede), anrede}};
            // The generated block belongs to the row with ans_nstans 0; rows of the same address
            // with another value are not touched. Zero rows updated means there is none yet, and
            // it is inserted with the same two values plus its keys.
            if (session.updateWhere(n(S::kTable), werte, db::sqlText(u"{} = ? AND {} = 0", S::ans_nadrid, S::ans_nstans), {id}) == 0) {
                QVariantMap neu = werte;
                neu.insert(n(S::ans_nadrid), id);
                neu.insert(n(S::ans_nstans), 0);
                session.insertRow(n(S::kTable), neu);
            }
            ++erzeugt;
        }
        tx.commit();
    } catch (const std::exception& e) {
        lauf.zeigen({});
        frame::basemsgbox(QStringLiteral("Es wurde keine Anschrift generiert: %1").arg(frame::userErrorMessage(e)), frame::IconStop, kMivo);
        return 0;
    }
    lauf.zeigen({});
    frame::basemsgbox(QStringLiteral("Die Anschrift wurde bei %1 %2 neu generiert!").arg(erzeugt).arg(wort(std::size_t(erzeugt))),
                      frame::IconInformation, kMivo);
    return erzeugt;
}

}  // namespace mivo::navigator::entries
