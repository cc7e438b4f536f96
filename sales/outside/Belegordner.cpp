#include "sales/outside/Belegordner.h"

#include "frame/core/GlobalSettings.h"
#include "masters/ArchivBruecke.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::sales::outside {

namespace A = mivo::fields::auftrag;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
bool schalter(const char* name) { return frame::gettestsetting(QString::fromUtf8(name), QStringLiteral("0")).trimmed() == u"1"; }
}  // namespace

QString ordnerName(SalesDocument& doc) {
    db::Cursor& a = doc.auftrag();
    QString name = a.value(n(A::auf_cfaufnr)).toString().trimmed();
    if (schalter("Änderungen für Ordner")) {
        if (const QString p = a.value(n(A::auf_cprojnr)).toString().trimmed(); !p.isEmpty())
            name = p;
    }
    if (const QString v = a.value(n(A::auf_cvorgang)).toString().trimmed(); !v.isEmpty())
        name = v;
    const int art = a.value(n(A::auf_nstatus)).toInt();
    if ((art == belegart::kRechnung || art == belegart::kLieferschein || art == belegart::kGutschrift) &&
        !schalter("anpassvertriebpfad")) {
        const QString auftrag =
            getvalue(doc.session(), a.value(n(A::auf_nid)).toInt(), belegart::kAuftrag, n(A::auf_cfaufnr)).toString().trimmed();
        if (!auftrag.isEmpty())
            name = auftrag;
    }
    return name;
}

QString standardOrdner(const QString& name) {
    QString basis = masters::dokumentPfadGespeichert();
    if (!basis.isEmpty() && !basis.endsWith(QLatin1Char('\\')) && !basis.endsWith(QLatin1Char('/')))
        basis += QLatin1Char('/');
    return QDir::fromNativeSeparators((basis + name).trimmed());
}

QString ordnerBestimmen(SalesDocument& doc) {
    db::Cursor& a = doc.auftrag();
    const QString gespeichert = QDir::fromNativeSeparators(a.value(n(A::auf_mordner)).toString().trimmed());
    if (!gespeichert.isEmpty() && QFileInfo(gespeichert).isDir())
        return gespeichert;
    const QString ordner = standardOrdner(ordnerName(doc));
    const QString merken = schalter("Änderungen für Ordner") ? QString() : QDir::toNativeSeparators(ordner);
    if (a.value(n(A::auf_mordner)).toString() != merken)
        a.setValue(n(A::auf_mordner), db::Value::memo(merken));
    return ordner;
}

QString scanName(const QString& eingabe) {
    // A backslash would lead out of the folder on Windows, as a slash does here.
    static const QString unterstrich = QStringLiteral("!\"§$%&/()=?+*#:\\");
    static const QString weg = QStringLiteral(";,<>|");
    QString name;
    for (QChar c : eingabe) {
        if (weg.contains(c))
            continue;
        name += unterstrich.contains(c) ? QChar(u'_') : c;
    }
    return name.trimmed();
}

bool dateiKopieren(const QString& quelle, const QString& zielOrdner) {
    if (quelle.isEmpty() || zielOrdner.trimmed().isEmpty())
        return false;
    const QString ziel = QDir(zielOrdner).filePath(QFileInfo(quelle).fileName());
    if (QFileInfo::exists(ziel) &&
        frame::basemsgbox(QStringLiteral("Datei bereits vorhanden,überschreiben ?"), frame::ButtonsYesNo + frame::IconQuestion,
                          QStringLiteral("Überschreiben")) != frame::ResultYes)
        return false;
    if (QFileInfo(quelle).canonicalFilePath() == QFileInfo(ziel).canonicalFilePath() ||
        QDir::cleanPath(QFileInfo(quelle).absoluteFilePath()) == QDir::cleanPath(QFileInfo(ziel).absoluteFilePath())) {
        frame::basemsgbox(QStringLiteral("Datei kann nicht auf sich selbst kopiert werden"), frame::IconStop);
        return false;
    }
    // The old file goes only once the new one is complete beside it.
    const QString neu = ziel + QStringLiteral(".neu");
    QFile::remove(neu);
    if (!QFile::copy(quelle, neu) || (QFileInfo::exists(ziel) && !QFile::remove(ziel)) || !QFile::rename(neu, ziel)) {
        QFile::remove(neu);
        frame::basemsgbox(QStringLiteral("Datei kann nicht kopiert werden!"), frame::IconStop);
        return false;
    }
    return true;
}

}  // namespace mivo::sales::outside
