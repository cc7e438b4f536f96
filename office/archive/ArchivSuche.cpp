#include "office/archive/ArchivSuche.h"

#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/ini/Cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace mivo::office::archive {

namespace {
const QString kNichtVerfuegbar = QStringLiteral("ELO ist nicht verfügbar");
constexpr qint64 kErsterTreffer = 0x10000000;
const QChar kTrenner(0x00BF);  // the client's path separator "¿"
}  // namespace

QString eloIniWert(const QString& text, const QString& schluessel) {
    const QString such = schluessel + QLatin1Char('=');
    const qsizetype von = text.indexOf(such);
    if (von < 0)
        return {};
    const qsizetype anfang = von + such.size();
    const qsizetype ende = text.indexOf(QLatin1Char('\r'), anfang);
    return ende < 0 ? QString() : text.mid(anfang, ende - anfang);
}

Suchkonfiguration suchkonfiguration(int nstatus) {
    Suchkonfiguration k;
    const QString elopath = QDir::fromNativeSeparators(frame::getglobsetting(QStringLiteral("elopath")).trimmed());
    if (elopath.isEmpty())
        return k;
    QFile f(QDir(elopath).filePath(QStringLiteral("elo.ini")));
    if (!f.open(QIODevice::ReadOnly))
        return k;
    const QString text = ini::decodeCp1252(f.readAll());
    k.maske = eloIniWert(text, QString::number(nstatus)).trimmed().toInt();
    const QString feld = eloIniWert(text, QStringLiteral("Feld")).trimmed();
    k.feld = feld.isEmpty() || feld.compare(QStringLiteral("objshort"), Qt::CaseInsensitive) == 0 ? 0 : feld.toInt();
    return k;
}

Archivfragen& archivfragen() {
    static Archivfragen f;
    return f;
}

bool anmeldungAbwarten(Archivclient& client) {
    if (client.getEntryId(-1) != -1)
        return true;
    frame::setStatusText(QStringLiteral("Bitte melden Sie sich bei Elo an"));
    client.elowindow(QStringLiteral("NORMAL"));
    client.bringtofront();
    while (client.getEntryId(-1) == -1) {
        QCoreApplication::processEvents();
        QThread::msleep(archivfragen().warteMs);
        if (archivfragen().abbruchGedrueckt && archivfragen().abbruchGedrueckt()) {
            frame::setStatusText(QStringLiteral("Abbruch"));
            return false;
        }
    }
    QCoreApplication::processEvents();
    frame::setStatusText(QString());
    return true;
}

bool elosuche(const QString& csuch, int nstatus) {
    const Suchkonfiguration k = suchkonfiguration(nstatus);
    const std::shared_ptr<Archivclient> client = archivdienste().client ? archivdienste().client() : nullptr;
    if (!client) {
        frame::nichtVerfuegbar("client", kNichtVerfuegbar, frame::IconStop, QStringLiteral("Fehler"));
        return true;
    }
    if (!anmeldungAbwarten(*client))
        return false;
    QString meldung;
    if (client->activeuserid() < 0) {
        client->elowindow(QStringLiteral("MINIMIZE"));
        meldung = QStringLiteral("Bitte starten Sie ELO und wiederholen Sie dann den Vorgang...");
    } else {
        client->prepareObjectEx(0, 0, k.maske);
        if (k.feld == 0)
            client->setObjShort(csuch);
        else
            client->setobjattrib(k.feld, csuch);
        const qint64 treffer = client->doInvisibleSearch() == 1 ? client->getEntryId(kErsterTreffer) : 0;
        if (treffer > 0) {
            client->gotoId(treffer);
            client->bringtofront();
            meldung = QStringLiteral("Weiter");
        } else {
            client->elowindow(QStringLiteral("MINIMIZE"));
            meldung = QStringLiteral("Es wurde kein zutreffender Eintrag zu diesem Vorgang im ELO-Archiv gefunden !");
        }
    }
    frame::basemsgbox(meldung, 0, QStringLiteral("ELO-Suche"));
    return true;
}

bool elo(QString cdoc, QString carchive, QString cshort, const QString& cmemo, bool) {
    const std::shared_ptr<Archivclient> client = archivdienste().client ? archivdienste().client() : nullptr;
    if (!client) {
        frame::nichtVerfuegbar("client", kNichtVerfuegbar, frame::IconStop, QStringLiteral("Fehler"));
        return false;
    }
    if (cdoc.isEmpty() && archivfragen().datei)
        cdoc = archivfragen().datei();
    if (cdoc.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Datei eingegeben"));
        return false;
    }
    if (cshort.isEmpty()) {
        const std::optional<QString> a =
            frame::inputOrCancel(QStringLiteral("Verschlagwortung"), QStringLiteral("Bezeichnung"), QFileInfo(cdoc).completeBaseName());
        cshort = a.value_or(QString()).trimmed();
        if (cshort.isEmpty()) {
            frame::basemsgbox(QStringLiteral("Sie haben keine Bezeichnung eingegeben"));
            return false;
        }
    }
    if (carchive.isEmpty()) {
        const std::optional<QString> a = frame::inputOrCancel(QStringLiteral("Archive"), QStringLiteral("Archiv"), QStringLiteral("!test3/Ordner3"));
        carchive = a.value_or(QString()).trimmed();
        if (carchive.isEmpty()) {
            frame::basemsgbox(QStringLiteral("Sie haben kein Archiv eingegeben"));
            return false;
        }
    }
    for (QChar c : {QChar(u'!'), QChar(u'/'), QChar(u'\\')})
        carchive.replace(c, kTrenner);
    client->setLookupdelimiter(QString(kTrenner));
    client->prepareobject(0, 4, 0);
    client->setObjShort(cshort);
    client->setObjmemo(cmemo);
    client->setObjflags(2);
    if (const int r = client->addpostboxfile(cdoc); r < 0)
        frame::basemsgbox(QStringLiteral("Fehler") + QString::number(r).rightJustified(10));
    if (const int r = client->movetoarchive(carchive); r < 0)
        frame::basemsgbox(QStringLiteral("Fehler") + QString::number(r).rightJustified(10));
    else
        frame::basemsgbox(QStringLiteral("Dokument wurde im Archiv %1 abgelegt").arg(carchive));
    client->login(QStringLiteral("LOGOUT"), QString(), QString());
    return true;
}

}  // namespace mivo::office::archive
