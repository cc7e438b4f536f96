/*
 * Collects what the archive bridge needs to file a delivery note and runs one archiving pass for a
 * purchase document. Document and supplier data are read into LieferscheinWerte, the caller adds
 * note number, date and answer path, and the result is joined into a single argument string. The
 * bridge replies through a file, and its text decides whether a copy is made and under which name.
 * Only the extended attachment list is returned; nothing here writes it to the database.
 */
#include "purchase/receipt/Lieferscheinarchiv.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/ArchivAuftrag.h"
#include "masters/ArchivBruecke.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace mivo::purchase::receipt {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace D = F::adresse;

LieferscheinWerte lieferscheinWerte(db::Database& database, qint64 besid) {
    LieferscheinWerte w;
    // The left join keeps a document whose address is missing: subject and confirmation number are
    // still filled, short name and creditor stay empty.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT b.{}, b.{}, b.{}, a.{}, a.{} FROM {} b LEFT JOIN {} a ON a.{} = b.{} WHERE b.{} = ?",
                                            S::bes_nadrid, S::bes_cbetreff, S::bes_cabnr, D::adr_cmatch, D::adr_ckred, S::kTable, D::kTable,
                                            D::adr_nid, S::bes_nadrid, S::bes_nid),
                                {besid});
    if (q.next()) {
        w.adrid = q.value(0).toLongLong();
        w.betreff = q.value(1).toString().trimmed();
        w.abnr = q.value(2).toString().trimmed();
        w.kurzname = q.value(3).toString().trimmed();
        w.kreditor = q.value(4).toString().trimmed();
    }
    w.mandant = frame::appContext().tenant.cmandant;
    return w;
}

QStringList lieferscheinFelder(const LieferscheinWerte& w) {
    // The receiver sees positions, not names, so unset slots must stay as empty strings. Twenty
    // entries give nineteen separators.
    QStringList f(20);
    f[0] = QStringLiteral("NoQuickscan");
    f[4] = w.kurzname;
    f[5] = w.lsnr.trimmed();
    f[6] = w.datum.isValid() ? w.datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    f[7] = w.abnr;
    f[8] = w.kreditor;
    f[10] = w.betreff;
    f[11] = QStringLiteral("L%1").arg(w.adrid);
    f[12] = w.mandant;
    f[14] = QStringLiteral("RETURNTO:") + w.rueckgabe;
    return f;
}

QString lieferscheinArgument(const LieferscheinWerte& w) { return lieferscheinFelder(w).join(masters::kSatzTrenner); }

std::optional<QString> lieferscheinKopieName(const QString& antwort, const QDateTime& jetzt) {
    if (antwort.startsWith(QStringLiteral("abbruch"), Qt::CaseInsensitive))
        return std::nullopt;
    if (std::optional<QString> name = masters::kopieName(antwort, jetzt))
        return name;
    // An answer without a usable name still yields one: 5 March 2024, 14:07:09 becomes
    // "20240305140709.ecd".
    return jetzt.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".ecd");
}

std::optional<QString> lieferscheinVerschlagworten(db::Database& database, const LieferscheinArchivierung& a, const QString& lsnr,
                                                   const QDate& datum, const QString& anhangListe) {
    if (frame::basemsgbox(QStringLiteral("Wirklich verschlagworten?"), frame::ButtonsYesNo + frame::IconQuestion) != frame::ResultYes)
        return std::nullopt;
    LieferscheinWerte w = lieferscheinWerte(database, a.besid);
    w.lsnr = lsnr;
    w.datum = datum;
    const QString temp = a.tempOrdner.isEmpty() ? QDir::tempPath() : a.tempOrdner;
    QDir().mkpath(temp);
    // The answer path must be set before lieferscheinArgument() runs, because it travels inside
    // the argument as the RETURNTO field.
    w.rueckgabe = masters::archivRueckgabeDatei(temp);
    masters::ArchivWarten warten;
    warten.mal = a.runden;
    warten.jetzt = QDateTime::currentDateTime();
    const masters::ArchivErgebnis e = masters::archivAufrufen(lieferscheinArgument(w), w.rueckgabe, warten, true);
    std::optional<QString> liste;
    if (e.antwort == masters::ArchivAntwort::NichtGestartet) {
        masters::archivStartFehler(e.fehler);
    } else if (e.antwort == masters::ArchivAntwort::Name || e.antwort == masters::ArchivAntwort::KeinName) {
        // An answer without a name still leads to a copy under the time stamp; a cancelled one
        // leaves `liste` empty.
        if (const std::optional<QString> name = lieferscheinKopieName(e.text, warten.jetzt))
            if (const std::optional<QString> kopie = masters::archivKopieAblegen(w.rueckgabe, *name, a.anhangOrdner, nullptr))
                liste = masters::anhangZeileHinzufuegen(anhangListe, *kopie);
    }
    // Removed only after the copy was taken from it, and also when the start failed or no answer
    // came.
    QFile::remove(w.rueckgabe);
    return liste;
}

}  // namespace mivo::purchase::receipt
