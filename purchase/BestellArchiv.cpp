#include "purchase/BestellArchiv.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/ArchivAuftrag.h"
#include "masters/ArchivBruecke.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QSqlQuery>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace S = F::bestell;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

QString bestellAnhangOrdner(qint64 besid) {
    QString basis = frame::appContext().paths.cdefpath;
    if (basis.isEmpty())
        basis = QDir::currentPath();
    return QDir(QDir(basis).filePath(QStringLiteral("Anhänge"))).filePath(QStringLiteral("BE%1").arg(besid));
}

QString bestellIndexSatz(const BestellArchivDaten& d) {
    QStringList f(20);
    f[0] = QStringLiteral("NoQuickscan");
    f[4] = d.cmatch.trimmed();
    f[7] = d.cabnr.trimmed();
    f[8] = d.ckred.trimmed();
    f[10] = d.cbetreff.trimmed();
    f[11] = QStringLiteral("L%1").arg(d.adrid);
    f[12] = d.mandant;
    f[14] = QStringLiteral("RETURNTO:") + QDir::toNativeSeparators(d.rueckgabeDatei);
    return masters::archivSatz(f);
}

QString bestellAnzeigeArgument(const QString& nummer) {
    return masters::archivSatz({QStringLiteral("Gotoeloid"), QString(), nummer.trimmed(), QString(), QString()});
}

bool bestellArchivBefehle() { return masters::archivBruecke().vorhanden(); }

bool bestellVerschlagworten(db::Database& database, db::Cursor& bestell, const BestellIndexKontext& k) {
    if (frame::basemsgbox(QStringLiteral("Wirklich verschlagworten?"), frame::ButtonsYesNo + frame::IconQuestion) != frame::ResultYes)
        return false;
    BestellArchivDaten d;
    d.adrid = bestell.value(n(S::bes_nadrid)).toInt();
    namespace A = F::adresse;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::adr_cmatch, A::adr_ckred, A::kTable, A::adr_nid), {d.adrid});
    if (q.next()) {
        d.cmatch = q.value(0).toString();
        d.ckred = q.value(1).toString();
    }
    d.cabnr = bestell.value(n(S::bes_cabnr)).toString();
    d.cbetreff = bestell.value(n(S::bes_cbetreff)).toString();
    d.mandant = frame::appContext().tenant.cmandant;
    QDir().mkpath(k.tempOrdner.isEmpty() ? QDir::tempPath() : k.tempOrdner);
    d.rueckgabeDatei = masters::archivRueckgabeDatei(k.tempOrdner);

    masters::ArchivWarten warten;
    warten.mal = 60;
    warten.warteMs = k.warteMs;
    warten.jetzt = k.jetzt;
    const masters::ArchivErgebnis e = masters::archivAufrufen(bestellIndexSatz(d), d.rueckgabeDatei, warten, true);
    if (e.antwort == masters::ArchivAntwort::NichtGestartet) {
        frame::basemsgbox(QStringLiteral("Das Archivprogramm konnte nicht gestartet werden.\n") + e.fehler, frame::IconStop);
        return false;
    }
    if (e.antwort != masters::ArchivAntwort::Name)
        return false;
    const QString ordner = k.anhangOrdner.isEmpty() ? bestellAnhangOrdner(bestell.id()) : k.anhangOrdner;
    const std::optional<QString> kopie = masters::archivKopieAblegen(d.rueckgabeDatei, e.name, ordner, k.pfade);
    QFile::remove(d.rueckgabeDatei);
    if (!kopie)
        return false;
    bestell.setValue(n(S::bes_manhang), masters::anhangZeileHinzufuegen(bestell.value(n(S::bes_manhang)).toString(), *kopie));
    return true;
}

bool bestellArchivAnzeigen(db::Cursor& bestell) {
    return masters::archivAnzeigen(bestellAnzeigeArgument(bestell.value(n(S::bes_nextid)).toString()));
}

}  // namespace mivo::purchase
