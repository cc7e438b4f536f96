#include "sales/outside/Belegablage.h"

#include "frame/core/AppContext.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "frame/procs/Environment.h"
#include "masters/ArchivAuftrag.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/ini/Cp1252.h"
#include "platform/os/PathMapper.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/outside/Anhangordner.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSqlQuery>
#include <QStringList>

namespace mivo::sales::outside {

namespace A = mivo::fields::auftrag;
namespace ADR = mivo::fields::adresse;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
const QString kElo = QStringLiteral("ELO");
}  // namespace

QString ablageText(const AblageWerte& w) {
    QStringList f(31);
    f[0] = QStringLiteral("NoQuickscan");
    f[1] = w.unterAuftrag ? QStringLiteral("AUSWAHLABLAGE_Auftrag") : QStringLiteral("AUSWAHLABLAGE_Kunde");
    f[4] = w.firma.trimmed();
    f[5] = w.nummer.trimmed();
    f[7] = w.auftragsnummer.trimmed();
    f[8] = w.debitor.trimmed();
    f[10] = w.betreff.trimmed();
    f[11] = w.schluessel;
    f[12] = w.mandant.trimmed();
    f[22] = QString::number(w.art);
    f[23] = QString::number(w.wurzel);
    f[24] = w.ordner.trimmed();
    f[25] = QStringLiteral("RETURNTO:") + QDir::toNativeSeparators(w.rueckgabeDatei);
    QString text = f.join(masters::kSatzTrenner);
    for (QChar c : {QChar(u'['), QChar(u']'), QChar(u'"'), QChar(u'\'')})
        text.remove(c);
    return text;
}

AblageWerte ablageWerte(SalesDocument& doc, bool unterAuftrag, const QString& ordner, const QString& mandant,
                        const QString& rueckgabeDatei) {
    db::Cursor& a = doc.auftrag();
    db::Database& database = doc.database();
    AblageWerte w;
    w.unterAuftrag = unterAuftrag;
    const qint64 id = a.value(n(A::auf_nid)).toInt();
    const qint64 adrId = a.value(n(A::auf_nadrid)).toInt();
    QSqlQuery kunde = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", ADR::adr_cmatch, ADR::adr_cdeb,
                                                ADR::kTable, ADR::adr_nid),
                                    {adrId});
    if (kunde.next()) {
        w.firma = kunde.value(0).toString().trimmed();
        w.debitor = kunde.value(1).toString().trimmed();
    }
    w.betreff = a.value(n(A::auf_cbv)).toString().trimmed();
    if (w.betreff.isEmpty())
        w.betreff = a.value(n(A::auf_cbetreff)).toString().trimmed();
    w.nummer = a.value(n(A::auf_cfaufnr)).toString().trimmed();
    const QString projekt = a.value(n(A::auf_cprojnr)).toString().trimmed();
    w.auftragsnummer = projekt.isEmpty() ? w.nummer : projekt;
    w.art = a.value(n(A::auf_nstatus)).toInt();
    if (w.art == belegart::kAuftrag) {
        w.wurzel = id;
    } else if (!projekt.isEmpty()) {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::auf_nid,
                                                A::kTable, A::auf_cfaufnr) +
                                        database.falseLiteral() + db::sqlText(u" ORDER BY {}", A::auf_nid),
                                    {projekt});
        w.wurzel = q.next() ? q.value(0).toLongLong() : 0;
    }
    w.ordner = ordner.trimmed();
    w.schluessel = unterAuftrag ? QStringLiteral("A%1").arg(id) : QStringLiteral("K%1").arg(adrId);
    w.mandant = mandant;
    w.rueckgabeDatei = rueckgabeDatei;
    return w;
}

QString belegArchivArgument(int aktTyp, qint64 belegId, const QString& nummer, qint64 adrId) {
    const QChar t = masters::kSatzTrenner;
    const QString anfang = QStringLiteral("Gotoeloid") + t + t + t;
    if (aktTyp == belegart::kAuftrag)
        return anfang + QStringLiteral("ELOINDEX=A%1||ZMIVOID=%2").arg(belegId).arg(nummer.trimmed()) + t;
    return anfang + QStringLiteral("ELOINDEX=K%1||ELOINDEX=L%1").arg(adrId) + t;
}

QString rueckgabeAnhaengen(SalesDocument& doc, const QString& rueckgabeDatei, masters::Verschlagwortung* ausgang) {
    using masters::Verschlagwortung;
    *ausgang = Verschlagwortung::Verworfen;
    QFile rueckgabe(rueckgabeDatei);
    QString text;
    if (rueckgabe.open(QIODevice::ReadOnly)) {
        text = ini::decodeCp1252(rueckgabe.readAll());
        rueckgabe.close();
    }
    if (text.startsWith(QStringLiteral("abbruch")))
        return {};
    const QDateTime jetzt = QDateTime::currentDateTime();
    // Without a key the copy is named by the time alone.
    const QString name = masters::kopieName(text, jetzt).value_or(masters::kopieName(QStringLiteral("K="), jetzt).value());
    db::Cursor& a = doc.auftrag();
    const QString ordner = eigenerAnhangOrdner(a.value(n(A::auf_nid)).toInt());
    const QString ziel = QDir(ordner).filePath(name);
    QDir().mkpath(ordner);
    QFile::remove(ziel);
    if (!QFile::copy(rueckgabeDatei, ziel)) {
        frame::basemsgbox(
            QStringLiteral("Die Datei %1 lässt sich nicht anlegen; es wurde nichts angehängt.").arg(QDir::toNativeSeparators(ziel)),
            frame::IconStop, kElo);
        return {};
    }
    static const os::PathMapper ohneRegeln;
    const QString kopie = frame::getuncpath(ziel, ohneRegeln);
    const QString alt = a.value(n(A::auf_manhang)).toString();
    const QString neu = masters::anhangZeileHinzufuegen(alt, kopie);
    if (neu != alt)
        a.setValue(n(A::auf_manhang), db::Value::memo(neu));
    *ausgang = Verschlagwortung::Angehaengt;
    return kopie;
}

bool BelegVerschlagworten::starten(SalesDocument& doc, int aktTyp, const QString& aktKategorie, QObject* besitzer,
                                   Fertig fertig) {
    using masters::Verschlagwortung;
    Ergebnis e;
    bool unterAuftrag = false;
    if (aktTyp == belegart::kAuftrag) {
        const int antwort = frame::basemsgbox(QStringLiteral("Dokument unter AUFTRAG (JA) oder unter KONTAKT (NEIN) ablegen ?"),
                                              frame::ButtonsYesNoCancel + frame::IconQuestion, kElo);
        if (antwort != frame::ResultYes && antwort != frame::ResultNo) {
            fertig(e);
            return false;
        }
        unterAuftrag = antwort == frame::ResultYes;
    }
    const QString temp = tempOrdner.isEmpty() ? QDir::tempPath() : tempOrdner;
    QDir().mkpath(temp);
    const QString rueckgabe = masters::archivRueckgabeDatei(temp);
    const AblageWerte werte = ablageWerte(doc, unterAuftrag, aktKategorie, frame::appContext().tenant.cmandant, rueckgabe);
    // The bridge reads the document as stored.
    if (!frame::mivo_tblupdate(doc.session(), n(SalesDocument::kAuftrag))) {
        fertig(e);
        return false;
    }
    masters::ArchivBruecke& bruecke = masters::archivBruecke();
    QString fehler;
    const QString argument = masters::brueckenArgument(ablageText(werte), bruecke.ordner(), QDateTime::currentDateTime(), &fehler);
    if (argument.isEmpty() || !bruecke.starten({argument}, &fehler)) {
        // Nothing will answer: the wait is not run.
        masters::archivStartFehler(fehler);
        e.ausgang = Verschlagwortung::NichtGestartet;
        fertig(e);
        return false;
    }
    const QPointer<QObject> waechter(besitzer);
    SalesDocument* d = &doc;
    masters::ArchivWarten warten;
    warten.mal = versuche;
    warten.warteMs = warteMs;
    masters::aufDateiWarten(rueckgabe, warten, besitzer, [d, rueckgabe, fertig, waechter](bool vorhanden) {
        Ergebnis r;
        r.ausgang = Verschlagwortung::KeineAntwort;
        if (vorhanden && waechter)
            r.kopie = rueckgabeAnhaengen(*d, rueckgabe, &r.ausgang);
        QFile::remove(rueckgabe);
        if (waechter)
            fertig(r);
    });
    return true;
}

}  // namespace mivo::sales::outside
