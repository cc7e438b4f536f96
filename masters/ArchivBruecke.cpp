#include "masters/ArchivBruecke.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "masters/ArchivAuftrag.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "frame/procs/Environment.h"
#include "platform/hooks/HookCatalog.h"
#include "platform/ini/Cp1252.h"
#include "platform/ini/IniFile.h"
#include "platform/os/PathMapper.h"
#include "platform/os/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

namespace mivo::masters {

namespace {

const QString kElo = QStringLiteral("ELO");

ArchivBruecke*& gesetzteBruecke() {
    static ArchivBruecke* b = nullptr;
    return b;
}

EloStruktur& strukturDienst() {
    static EloStruktur fn;
    return fn;
}

QString programmOrdner() {
    const QString p = frame::appContext().paths.cdefpath;
    return p.isEmpty() ? QDir::currentPath() : p;
}

}  // namespace

void archivStartFehler(const QString& fehler) {
    frame::ErrorInfo e;
    e.number = frame::ErrorComponentMissing;
    e.routine = QStringLiteral("ARCHIVBRUECKE");
    e.message = QStringLiteral("Das Archivprogramm konnte nicht gestartet werden.");
    e.detail = fehler;
    e.retryAllowed = false;
    frame::errhand(e);
}


QString dokumentPfadGespeichert() {
    return ini::IniFile::load(frame::globalSettingsFile())
        .value(frame::kSystemSection, QStringLiteral("DocumentPath"), QString())
        .trimmed();
}

QString adressAnhangOrdner(qint64 adrId) { return anhangOrdner(QStringLiteral("ADR"), adrId); }

QString anhangOrdner(const QString& kuerzel, qint64 id) {
    QString basis;
    if (frame::getglobsetting(QStringLiteral("Freie Ordner für Anhänge"), QStringLiteral("0")).trimmed() == u"1")
        basis = dokumentPfadGespeichert();
    if (basis.isEmpty())
        basis = QDir(programmOrdner()).filePath(QStringLiteral("Anhänge"));
    return QDir(QDir::fromNativeSeparators(basis)).filePath(kuerzel + QString::number(id));
}

QString ProgrammArchivBruecke::ordner() const {
    return QDir::fromNativeSeparators(frame::getglobsetting(QStringLiteral("elopath")).trimmed());
}

QString ProgrammArchivBruecke::programm() const {
    return QDir(ordner()).filePath(QStringLiteral("trovik2.exe"));
}

// Without a configured folder there is no bridge: the working folder is never searched.
bool ProgrammArchivBruecke::vorhanden() const { return !ordner().isEmpty() && QFileInfo(programm()).isFile(); }

bool ProgrammArchivBruecke::starten(const QStringList& argumente, QString* fehler) {
    if (ordner().isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Der Ordner des Archivprogramms ist nicht eingestellt.");
        return false;
    }
    const QString p = programm();
    if (!QFileInfo(p).isFile()) {
        if (fehler)
            *fehler = QStringLiteral("Das Archivprogramm %1 wurde nicht gefunden.").arg(QDir::toNativeSeparators(p));
        return false;
    }
    if (!os::startProgram(p, argumente, ordner())) {
        if (fehler)
            *fehler = QStringLiteral("Das Archivprogramm %1 ließ sich nicht starten.").arg(QDir::toNativeSeparators(p));
        return false;
    }
    return true;
}

void setArchivBruecke(ArchivBruecke* bruecke) { gesetzteBruecke() = bruecke; }

ArchivBruecke& archivBruecke() {
    static ProgrammArchivBruecke programm;
    return gesetzteBruecke() ? *gesetzteBruecke() : programm;
}

void setEloStruktur(EloStruktur fn) { strukturDienst() = std::move(fn); }

namespace {
const hooks::Declaration kHooks("masters", {{"archivBruecke", [] { return gesetzteBruecke() != nullptr; }},
                                            {"eloStruktur", [] { return static_cast<bool>(strukturDienst()); }}});
}  // namespace

void elostruktur(qint64 adrId, int art) {
    if (!strukturDienst()) {
        frame::nichtVerfuegbar("eloStruktur", QStringLiteral("ELO-Struktur nicht verfügbar"), frame::IconExclamation, kElo);
        return;
    }
    strukturDienst()(adrId, art);
}

QString eloDokumenteArgument(qint64 adrId) {
    return QStringLiteral("Gotoeloid") + kSatzTrenner + kSatzTrenner + kSatzTrenner + QStringLiteral("ELOINDEX=K%1").arg(adrId) +
           kSatzTrenner;
}

bool archivAnzeigen(const QString& argument) {
    QString fehler;
    if (archivBruecke().starten({argument}, &fehler))
        return true;
    archivStartFehler(fehler);
    return false;
}

bool eloDokumenteAnzeigen(qint64 adrId) { return archivAnzeigen(eloDokumenteArgument(adrId)); }

void eloStrukturAnlegen(const ArchivAdresse& a) {
    const bool kunde = !a.cdeb.trimmed().isEmpty();
    const bool lieferant = !a.ckred.trimmed().isEmpty();
    if (!kunde && !lieferant) {
        const int antwort = frame::basemsgbox(QStringLiteral("Kundenstruktur (JA) oder Lieferantenstruktur (NEIN) erzeugen ?"),
                                              frame::ButtonsYesNo + frame::IconQuestion, kElo);
        elostruktur(a.nid, antwort == frame::ResultYes ? 1 : 2);
        return;
    }
    if (kunde)
        elostruktur(a.nid, 1);
    if (lieferant)
        elostruktur(a.nid, 2);
}

QString verschlagwortungsSatz(const VerschlagwortungsDaten& d) {
    QStringList f(31);
    f[0] = QStringLiteral("NoQuickscan");
    f[1] = QStringLiteral("AUSWAHLABLAGE_Kunde");
    f[4] = d.adresse.cmatch.trimmed();
    f[8] = (d.lieferant ? d.adresse.ckred : d.adresse.cdeb).trimmed();
    f[11] = (d.lieferant ? QStringLiteral("L") : QStringLiteral("K")) + QString::number(d.adresse.nid);
    f[22] = QString::number(d.aktTyp);
    f[24] = d.aktKategorie.trimmed();
    f[25] = QStringLiteral("RETURNTO:") + QDir::toNativeSeparators(d.rueckgabeDatei);
    QString satz = f.join(kSatzTrenner);
    for (QChar c : {QChar(u'['), QChar(u']'), QChar(u'"'), QChar(u'\'')})
        satz.remove(c);
    return satz;
}

QString archivTransferOrdner(const QString& brueckeOrdner) {
    return QDir(QDir::fromNativeSeparators(brueckeOrdner)).filePath(QStringLiteral("elo-transfer"));
}

QString brueckenArgument(const QString& satz, const QString& brueckeOrdner, const QDateTime& jetzt, QString* fehler) {
    if (satz.size() <= kSatzKommandozeile)
        return satz;
    const QDir dir(QDir(archivTransferOrdner(brueckeOrdner)).filePath(QStringLiteral("tmp")));
    if (!QDir().mkpath(dir.path())) {
        if (fehler)
            *fehler = QStringLiteral("Der Ordner %1 lässt sich nicht anlegen.").arg(QDir::toNativeSeparators(dir.path()));
        return {};
    }
    QString name = QString::number(jetzt.date().toJulianDay()) + QString::number(jetzt.time().msecsSinceStartOfDay() / 1000);
    while (dir.exists(name + QStringLiteral(".tmp")))
        name += QLatin1Char('1');
    const QString pfad = dir.filePath(name + QStringLiteral(".tmp"));
    QByteArray bytes;
    ini::encodeCp1252(satz, bytes);  // a character without a cp1252 byte cannot reach the archive anyway
    QFile file(pfad);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 lässt sich nicht schreiben.").arg(QDir::toNativeSeparators(pfad));
        return {};
    }
    return QStringLiteral("FILESTREAM:") + QDir::toNativeSeparators(pfad);
}

std::optional<QString> kopieName(const QString& text, const QDateTime& jetzt) {
    const int k = text.indexOf(QStringLiteral("K="), 0, Qt::CaseInsensitive);
    if (k < 0)
        return std::nullopt;
    QString name = text.mid(k + 2);
    // A return file written with bare line feeds ends its line there too.
    const int ende = name.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (ende >= 0)
        name.truncate(ende);
    name += jetzt.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".ecd");
    static const QString weg = QStringLiteral(":?*/\\;|<>\"§=");
    QString sauber;
    for (QChar c : name)
        if (!weg.contains(c) && c.unicode() >= 0x20)
            sauber += c;
    return sauber;
}

QString anhangZeileHinzufuegen(const QString& memo, const QString& pfad) {
    if (memo.contains(pfad, Qt::CaseInsensitive))
        return memo;
    QString neu = memo;
    if (!neu.isEmpty() && !neu.endsWith(QLatin1Char('\r')) && !neu.endsWith(QLatin1Char('\n')))
        neu += QStringLiteral("\r\n");
    return neu + pfad + QStringLiteral("\r\n");
}

void eloVerschlagworten(const VerschlagwortenKontext& k, QObject* besitzer,
                        std::function<void(const VerschlagwortungsErgebnis&)> fertig) {
    const auto memoJetzt = [&k] { return k.memo ? k.memo() : QString(); };
    VerschlagwortungsErgebnis e;
    e.memo = memoJetzt();
    if (frame::basemsgbox(QStringLiteral("Wirklich verschlagworten?"), frame::ButtonsYesNo + frame::IconQuestion, kElo) !=
        frame::ResultYes)
        return fertig(e);
    const std::optional<QVector<bool>> art = k.dokumentart ? k.dokumentart({true, false}) : std::nullopt;
    if (!art)
        return fertig(e);
    VerschlagwortungsDaten d;
    d.adresse = k.adresse;
    d.lieferant = art->value(1, false);
    d.aktTyp = k.aktTyp;
    d.aktKategorie = k.aktKategorie;
    const QString tempOrdner = k.tempOrdner.isEmpty() ? QDir::tempPath() : k.tempOrdner;
    QDir().mkpath(tempOrdner);
    d.rueckgabeDatei = archivRueckgabeDatei(tempOrdner);
    const QString satz = verschlagwortungsSatz(d);

    ArchivBruecke& bruecke = archivBruecke();
    QString fehler;
    const QString argument = brueckenArgument(satz, bruecke.ordner(), QDateTime::currentDateTime(), &fehler);
    if (argument.isEmpty() || !bruecke.starten({argument}, &fehler)) {
        // Nothing will answer: the wait is not run.
        archivStartFehler(fehler);
        e.ausgang = Verschlagwortung::NichtGestartet;
        return fertig(e);
    }
    ArchivWarten warten;
    warten.mal = 45;
    warten.warteMs = k.warteMs;
    const QString datei = d.rueckgabeDatei;
    aufDateiWarten(datei, warten, besitzer, [k, datei, warten, fertig = std::move(fertig)](bool) {
        VerschlagwortungsErgebnis r;
        r.memo = k.memo ? k.memo() : QString();
        const ArchivErgebnis a = archivAntwortAuswerten(datei, warten, true);
        switch (a.antwort) {
        case ArchivAntwort::NichtGestartet:  // the bridge was started above
        case ArchivAntwort::KeineAntwort:
            frame::basemsgbox(QStringLiteral("Das Archiv hat keine Rückgabedatei geschrieben; es wurde nichts angehängt."),
                              frame::IconExclamation, kElo);
            r.ausgang = Verschlagwortung::KeineAntwort;
            return fertig(r);
        case ArchivAntwort::Abbruch:
            r.ausgang = Verschlagwortung::Verworfen;
            return fertig(r);
        case ArchivAntwort::KeinName:
            frame::basemsgbox(QStringLiteral("Die Rückgabedatei des Archivs nennt keinen Dateinamen (K=); es wurde nichts angehängt."),
                              frame::IconExclamation, kElo);
            r.ausgang = Verschlagwortung::KeinName;
            return fertig(r);
        case ArchivAntwort::Name:
            break;
        }
        r.ausgang = Verschlagwortung::Verworfen;
        if (const std::optional<QString> kopie = archivKopieAblegen(datei, a.name, k.anhangOrdner, k.pfade)) {
            r.kopie = *kopie;
            r.memo = anhangZeileHinzufuegen(r.memo, r.kopie);
            r.ausgang = Verschlagwortung::Angehaengt;
        }
        QFile::remove(datei);
        fertig(r);
    });
}

}  // namespace mivo::masters
